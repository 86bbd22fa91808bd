#pragma once

class QWidget;

namespace vorlen {

class AppSettings;
class Messenger;
class Navigator;
class PresenceLink;
class SessionController;
class ThemeManager;

// The shared objects every screen may need, handed down the widget tree by a host widget.
// Screens take it in their constructor; deep widgets look it up with of(this).
struct AppScope {
    ThemeManager* theme = nullptr;
    AppSettings* settings = nullptr;
    Navigator* navigator = nullptr;
    Messenger* messenger = nullptr;
    SessionController* session = nullptr;  // set by the root application
    PresenceLink* presence = nullptr;      // may stay unset

    // The scope of the nearest host at or above `widget`; throws std::logic_error without one.
    static const AppScope& of(const QWidget* widget);
    // The same, or nullptr without a host.
    static const AppScope* maybeOf(const QWidget* widget);
    // Makes `host` hand `scope` to everything inside it, and repaint it on every theme change.
    // The scope must outlive the host.
    static void provide(QWidget* host, const AppScope* scope);
};

// The theme manager of the nearest scope; throws without one.
struct ThemeScope {
    static ThemeManager& of(const QWidget* widget);
};

// The settings of the nearest scope; throws without one.
struct AppSettingsScope {
    static AppSettings& of(const QWidget* widget);
};

// The presence link of the nearest scope; nullptr without a scope or without a link.
struct PresenceScope {
    static PresenceLink* maybeOf(const QWidget* widget);
};

}  // namespace vorlen
