#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include "app/core/observable.h"
#include "app/core/preferences.h"

namespace vorlen {

class Sfx;

// The user's local choices: the name for offline and guest play, sound, guest mode and
// language. Loaded from the preferences at start; every change is saved, and every failure of
// the store is swallowed so that the defaults stay in force.
class AppSettings final : public Observable {
    Q_OBJECT
public:
    // `sfx` follows the sound setting; the window's own in the application.
    AppSettings(Preferences& preferences, Sfx& sfx, QObject* parent = nullptr);

    const QString& playerName() const { return _playerName; }
    bool soundOn() const { return _soundOn; }
    bool guestMode() const { return _guestMode; }
    bool loaded() const { return _loaded; }
    // The language code, "ar" or "fr".
    const QString& locale() const { return _locale; }
    bool needsName() const { return _playerName.trimmed().isEmpty(); }

    QCoro::Task<> load();
    void setName(const QString& name);
    void setSound(bool on);
    void setGuest(bool on);
    void setLocale(const QString& languageCode);

private:
    void readStored();
    template <typename Read, typename T>
    static T readOr(Read read, T fallback);
    template <typename Write>
    void save(Write write);

    Preferences& _preferences;
    Sfx& _sfx;
    QString _playerName;
    bool _soundOn = true;
    bool _guestMode = false;
    bool _loaded = false;
    QString _locale = QStringLiteral("ar");
};

}  // namespace vorlen
