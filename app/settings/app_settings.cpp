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

template <typename Read, typename T>
T AppSettings::readOr(Read read, T fallback) {
    try {
        return read().value_or(fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

template <typename Write>
void AppSettings::save(Write write) {
    // Only the key that changed: the others may hold values this run never managed to read.
    try {
        _preferences.open();
        write();
    } catch (const std::exception&) {
        // The value stays in force for this run; the next change of it writes it again.
    }
}

QCoro::Task<> AppSettings::load() {
    readStored();
    _loaded = true;
    notify();
    co_return;
}

void AppSettings::readStored() {
    try {
        _preferences.open();
    } catch (const std::exception&) {
        return;  // nothing can be read: every default stays
    }
    // Each key on its own: a bad value costs only its own key.
    _playerName = readOr([&] { return _preferences.text(kPlayerName); }, QString());
    _soundOn = readOr([&] { return _preferences.flag(kSoundOn); }, true);
    _guestMode = readOr([&] { return _preferences.flag(kGuestMode); }, false);
    const QString stored = readOr([&] { return _preferences.text(kLocale); }, QString());
    if (kSupportedLocales.contains(stored)) _locale = stored;
    _sfx.setEnabled(_soundOn);
}

void AppSettings::setName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed == _playerName) return;
    _playerName = trimmed;
    notify();
    save([&] { _preferences.setText(kPlayerName, _playerName); });
}

void AppSettings::setSound(bool on) {
    if (on == _soundOn) return;
    _soundOn = on;
    // Before the listeners hear of it, so no new sound starts from then on.
    _sfx.setEnabled(on);
    notify();
    save([&] { _preferences.setFlag(kSoundOn, _soundOn); });
}

void AppSettings::setGuest(bool on) {
    if (on == _guestMode) return;
    _guestMode = on;
    notify();
    save([&] { _preferences.setFlag(kGuestMode, _guestMode); });
}

void AppSettings::setLocale(const QString& languageCode) {
    if (languageCode == _locale) return;
    _locale = languageCode;
    notify();
    save([&] { _preferences.setText(kLocale, _locale); });
}

}  // namespace vorlen
