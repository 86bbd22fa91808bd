#include "app/settings/app_settings.h"

#include "app/sfx/sfx.h"

namespace vorlen {
namespace {

const QString kPlayerName = QStringLiteral("player_name");
const QString kSoundOn = QStringLiteral("sound_on");
const QString kGuestMode = QStringLiteral("guest_mode");
const QString kLocale = QStringLiteral("locale");
const QStringList kSupportedLocales{QStringLiteral("ar"), QStringLiteral("fr")};

}  // namespace

AppSettings::AppSettings(Preferences& preferences, Sfx& sfx, QObject* parent)
    : Observable(parent), _preferences(preferences), _sfx(sfx) {}

QCoro::Task<> AppSettings::load() {
    try {
        readStored();
    } catch (const std::exception&) {
        // What was read before the failure stays; the rest keeps its default.
    }
    _loaded = true;
    notify();
    co_return;
}

void AppSettings::readStored() {
    _preferences.open();
    _playerName = _preferences.text(kPlayerName).value_or(QString());
    _soundOn = _preferences.flag(kSoundOn).value_or(true);
    _guestMode = _preferences.flag(kGuestMode).value_or(false);
    if (auto stored = _preferences.text(kLocale); stored && kSupportedLocales.contains(*stored)) {
        _locale = *stored;
    }
    _sfx.setEnabled(_soundOn);
}

void AppSettings::_save() {
    try {
        _preferences.open();
        _preferences.setText(kPlayerName, _playerName);
        _preferences.setFlag(kSoundOn, _soundOn);
        _preferences.setFlag(kGuestMode, _guestMode);
        _preferences.setText(kLocale, _locale);
    } catch (const std::exception&) {
        // Keys written before the failure keep their new values; there is no retry.
    }
}

void AppSettings::setName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed == _playerName) return;
    _playerName = trimmed;
    notify();
    _save();
}

void AppSettings::setSound(bool on) {
    if (on == _soundOn) return;
    _soundOn = on;
    // Before the listeners hear of it, so no new sound starts from then on.
    _sfx.setEnabled(on);
    notify();
    _save();
}

void AppSettings::setGuest(bool on) {
    if (on == _guestMode) return;
    _guestMode = on;
    notify();
    _save();
}

void AppSettings::setLocale(const QString& languageCode) {
    if (languageCode == _locale) return;
    _locale = languageCode;
    notify();
    _save();
}

}  // namespace vorlen
