#pragma once

#include <QSettings>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>

#include "app/core/preferences.h"

class QTimer;

namespace vorlen {

// Preferences in an INI file under the user's configuration folder.
//
// A save never waits for another's lock: QSettings would wait until the lock is half a minute
// old, and a lock another machine holds (a shared home folder) cannot be proved dead sooner.
// While a live lock is there, changes wait here, are read back from here, and are written as
// soon as it is gone (the store looks again every kRetryMs, and once more, for at most
// kLastSaveWaitMs, when it is destroyed).
//
// A file beyond any the program writes (kMaxFileBytes, or kMaxFileLines lines) would hold up the
// start while QSettings reads it whole: it is moved aside, kept under a name of its own, and the
// store starts empty.
class QSettingsPreferences final : public Preferences {
public:
    static constexpr int kRetryMs = 200;
    static constexpr int kLastSaveWaitMs = 1500;
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    static constexpr qsizetype kMaxFileLines = 10'000;

    QSettingsPreferences();
    // For tests and tools: a file of their own.
    explicit QSettingsPreferences(const QString& iniPath);
    ~QSettingsPreferences() override;
    QSettingsPreferences(const QSettingsPreferences&) = delete;
    QSettingsPreferences& operator=(const QSettingsPreferences&) = delete;

    // Whether changes still wait for another's lock to go.
    bool savePending() const { return !_waiting.empty(); }
    // Where the opening moved a file too large to read; empty when it did not.
    const QString& setAsidePath() const { return _setAsidePath; }

    void open() override;
    std::optional<QString> text(const QString& key) override;
    std::optional<bool> flag(const QString& key) override;
    void setText(const QString& key, const QString& value) override;
    void setFlag(const QString& key, bool value) override;
    void remove(const QString& key) override;

private:
    QSettings& settings();
    std::optional<QVariant> value(const QString& key);
    // Records a change (nothing: the key removed) and writes every waiting one when it can.
    void change(const QString& key, std::optional<QVariant> value);
    // Writes the waiting changes unless a live lock is there; may throw PreferencesError.
    bool saveWaiting();
    void commit();

    // Moves a file too large to read aside; may throw PreferencesError.
    void setAsideIfTooLarge();

    QString _path;
    QString _setAsidePath;
    std::unique_ptr<QSettings> _settings;
    std::map<QString, std::optional<QVariant>> _waiting;
    std::unique_ptr<QTimer> _retry;
};

}  // namespace vorlen
