/*
 * Builds the single top-level window and the services its screens use. The constructor creates
 * each service in member order, with later ones taking references to earlier ones, then fills an
 * AppFrame's scope with pointers to them and lays the frame over the whole window. Preferences are
 * opened first; the saved theme, settings and session are then loaded as spawned tasks, and the
 * RootApp is created last over the frame. The destructor runs in the opposite direction: root,
 * then frame and screens, then presence and session.
 */
#include "app/ui/main_window.h"

#include <QApplication>
#include <QVBoxLayout>

#include "app/core/qsettings_preferences.h"
#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/live/presence_link.h"
#include "app/platform/desktop_url_launcher.h"
#include "app/platform/keychain_credential_store.h"
#include "app/platform/package_info.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/settings/app_settings.h"
#include "app/sfx/qt_audio.h"
#include "app/sfx/sfx.h"
#include "app/theme/theme_manager.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/root/app_boot.h"
#include "app/ui/root/root_app.h"

namespace vorlen {
namespace {

// Opened before anything reads it, so that a file moved aside as too large is told once. A file
// that cannot be opened is met by each reader, which keeps its defaults.
void openPreferences(QSettingsPreferences& preferences, Messenger& messenger) {
    try {
        preferences.open();
    } catch (const PreferencesError&) {
        return;
    }
    // A non-empty set-aside path means open() moved an oversized file away; only that case tells
    // the player, once.
    if (preferences.setAsidePath().isEmpty()) return;
    messenger.floating(
        tr2(u"Vos préférences étaient trop volumineuses pour être lues : elles ont "
            u"été mises de côté et les réglages par défaut s'appliquent.",
            u"كانت تفضيلاتك أكبر من أن تُقرأ: نُقلت جانبًا وطُبّقت الإعدادات "
            u"الافتراضية."));
}

}  // namespace

// Initialisers run in the header's declaration order, which matches what each one dereferences:
// _audio before _sounds, _preferences before _themes and _settings, _credentials and _push before
// _session. Reordering the members would dereference an empty unique_ptr.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      _preferences(std::make_unique<QSettingsPreferences>()),
      _pictures(std::make_unique<PictureCaches>()),
      _audio(std::make_unique<QtAudio>()),
      _sounds(std::make_unique<Sfx>(*_audio)),
      _themes(std::make_unique<ThemeManager>(*_preferences)),
      _settings(std::make_unique<AppSettings>(*_preferences, *_sounds)),
      _urls(std::make_unique<DesktopUrlLauncher>()),
      _images(new NetworkImages(nullptr, this)),
      _credentials(std::make_unique<KeychainCredentialStore>()),
      _push(std::make_unique<NoPushTokens>()),
      _session(
          std::make_unique<SessionController>(SessionStore(*_credentials, *_preferences), *_push)),
      _presence(std::make_unique<PresenceLink>()),
      _boot(std::make_unique<AppBoot>()) {
    setWindowTitle(QStringLiteral("Vorlen"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(1280, 800);

    // The scope is filled before preferences are opened and before RootApp exists, so every screen
    // built later finds its services set.
    _frame = new AppFrame(*_themes, *_settings, this);
    _frame->scope().sounds = _sounds.get();
    _frame->scope().images = _images;
    _frame->scope().pictures = _pictures.get();
    _frame->scope().urls = _urls.get();
    _frame->scope().package = &PackageInfo::thisBuild();
    _frame->scope().session = _session.get();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    followAppPalette(_frame);

    // The messenger exists only once the frame does, and the theme and settings loads come after
    // the file is opened.
    openPreferences(*_preferences, _frame->messenger());
    spawn(_themes->loadSaved(), "saved theme");
    followLanguage(*_settings, this);
    spawn(_settings->load(), "settings");
    spawn(_session->loadSaved(), "saved session");
    _root = std::make_unique<RootApp>(*this, *_frame, *_boot, *_presence, *_push);
}

MainWindow::~MainWindow() {
    // The root goes first, then the screens, then the objects their scope points at.
    _root.reset();
    // Deleted by hand: as a child it would otherwise be destroyed by QWidget's destructor, after
    // the unique_ptr members it points at are gone.
    delete _frame;
    // Presence and session are disposed while every other member is still alive.
    _presence->dispose();
    _session->dispose();
}

}  // namespace vorlen
