#include "app/core/qsettings_preferences.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <chrono>

namespace vorlen {
namespace {

// A save killed between making its lock file and writing its process id into it leaves the
// file empty, and QSettings then waits half a minute, for the file to age, at the next save. A
// live save writes its id at once, so an empty lock is dead; so is one older than a second
// (no save takes that long) or one whose process is gone.
void removeDeadLock(const QString& lockPath) {
    const QFileInfo lockFile(lockPath);
    if (!lockFile.exists()) return;
    // Reading a FIFO there would block the save; an empty file names nobody.
    if (!lockFile.isFile() || lockFile.size() == 0) {
        QFile::remove(lockPath);
        return;
    }
    QLockFile lock(lockPath);
    lock.setStaleLockTime(std::chrono::seconds(1));
    if (lock.tryLock(0)) lock.unlock();
}

}  // namespace

QSettingsPreferences::QSettingsPreferences()
    : QSettingsPreferences(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                           QStringLiteral("/preferences.ini")) {}

QSettingsPreferences::QSettingsPreferences(const QString& iniPath) : _path(iniPath) {}

void QSettingsPreferences::open() {
    if (_settings) return;
    const QFileInfo file(_path);
    // Only a regular file is read: a FIFO there would block the start for good.
    if (file.exists() && (!file.isFile() || !file.isReadable()))
        throw PreferencesError("preferences file cannot be read");
    removeDeadLock(_path + QStringLiteral(".lock"));
    // A malformed line (FormatError) costs only that line: the other keys are read, and the
    // next write rewrites the file without it. An AccessError here is no failure to read: QSettings
    // keeps a failed save's changes for the whole process and tries them again on every opening.
    _settings = std::make_unique<QSettings>(_path, QSettings::IniFormat);
}

QSettings& QSettingsPreferences::settings() {
    open();
    return *_settings;
}

std::optional<QString> QSettingsPreferences::text(const QString& key) {
    const QVariant value = settings().value(key);
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() != QMetaType::QString) throw PreferencesError("stored value is not text");
    return value.toString();
}

std::optional<bool> QSettingsPreferences::flag(const QString& key) {
    const QVariant value = settings().value(key);
    if (!value.isValid()) return std::nullopt;
    // The INI format keeps flags as the words "true" and "false".
    const QString word = value.toString();
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (word == QLatin1String("true")) return true;
    if (word == QLatin1String("false")) return false;
    throw PreferencesError("stored value is not a flag");
}

void QSettingsPreferences::setText(const QString& key, const QString& value) {
    settings().setValue(key, value);
    commit();
}

void QSettingsPreferences::setFlag(const QString& key, bool value) {
    settings().setValue(key, value);
    commit();
}

void QSettingsPreferences::remove(const QString& key) {
    settings().remove(key);
    commit();
}

void QSettingsPreferences::commit() {
    _settings->sync();
    if (_settings->status() != QSettings::AccessError) return;
    // The status never clears: a new object, which tries the waiting changes again as it opens,
    // tells whether they are written now. Reading goes on from it either way.
    _settings.reset();
    open();
    if (_settings->status() == QSettings::AccessError)
        throw PreferencesError("preferences file cannot be written");
}

}  // namespace vorlen
