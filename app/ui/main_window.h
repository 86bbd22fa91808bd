#pragma once

#include <QWidget>

#include <memory>

namespace vorlen {

class AppBoot;
class AppFrame;
class AppSettings;
class Audio;
class CredentialStore;
class NetworkImages;
class PictureCaches;
class QSettingsPreferences;
class PresenceLink;
class PushTokens;
class RootApp;
class SessionController;
class Sfx;
class ThemeManager;
class UrlLauncher;

// The one top-level window; screens live inside it. It makes the window's services (settings,
// theme, sounds, card art, network pictures, links, package information) and hands them down in its
// frame's scope; the root application starts up inside it.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr int kMinWidth = 720;
    static constexpr int kMinHeight = 620;

private:
    std::unique_ptr<QSettingsPreferences> _preferences;
    std::unique_ptr<PictureCaches> _pictures;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<Sfx> _sounds;
    std::unique_ptr<ThemeManager> _themes;
    std::unique_ptr<AppSettings> _settings;
    std::unique_ptr<UrlLauncher> _urls;
    NetworkImages* _images;
    std::unique_ptr<CredentialStore> _credentials;
    std::unique_ptr<PushTokens> _push;
    std::unique_ptr<SessionController> _session;
    std::unique_ptr<PresenceLink> _presence;
    std::unique_ptr<AppBoot> _boot;
    AppFrame* _frame;
    std::unique_ptr<RootApp> _root;
};

}  // namespace vorlen
