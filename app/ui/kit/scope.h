#pragma once

class QWidget;

namespace vorlen {

class ApiClient;
class ApiConfig;
class AppSettings;
class ImagePicker;
class Messenger;
class Navigator;
class NetworkImages;
class PictureCaches;
class PresenceLink;
class SessionController;
class Sfx;
class ThemeManager;
class UrlLauncher;
struct PackageInfo;

// The services of the window: the one object every screen reads its shared objects from,
// made by the main window and handed down the widget tree by a host widget (AppFrame).
// Screens take it in their constructor and keep a reference to it, never a copy; deep widgets
// look it up with of(this). Nothing here is process-wide: two windows (or two tests) each
// have their own.
struct AppScope {
    ThemeManager* theme = nullptr;
    AppSettings* settings = nullptr;
    Sfx* sounds = nullptr;
    NetworkImages* images = nullptr;    // avatars and other pictures from the network
    PictureCaches* pictures = nullptr;  // card sprites and asset pictures, with their budgets
    Navigator* navigator = nullptr;
    Messenger* messenger = nullptr;
    SessionController* session = nullptr;  // set by the root application
    PresenceLink* presence = nullptr;      // may stay unset
    UrlLauncher* urls = nullptr;           // opens links in the system's browser or mail program
    ImagePicker* imagePicker = nullptr;    // a file dialog over the window when unset
    const PackageInfo* package = nullptr;  // unset while the package information is unknown
    // The client of the back end for a scope without a session (tools, tests); with a session,
    // screens use the session's.
    const ApiClient* api = nullptr;

    // The one client every screen reaches the back end through: the session's, which speaks
    // for its player by itself, else `api`. Throws std::logic_error without either.
    const ApiClient& apiClient() const;
    // Where the back end lives (for sockets and pictures): the client's, else the built-in one.
    ApiConfig apiConfig() const;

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
