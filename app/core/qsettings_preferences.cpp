#include "app/core/qsettings_preferences.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace vorlen {

QSettingsPreferences::QSettingsPreferences()
    : QSettingsPreferences(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                           QStringLiteral("/preferences.ini")) {}

QSettingsPreferences::QSettingsPreferences(const QString& iniPath) : _path(iniPath) {}

void QSettingsPreferences::open() {
    if (!_settings) _settings = std::make_unique<QSettings>(_path, QSettings::IniFormat);
    // A malformed line (FormatError) costs only that line: the other keys are read, and the
    // next write rewrites the file without it.
    if (_settings->status() == QSettings::AccessError) {
        _settings.reset();  // the status never clears: the next call starts afresh
        throw PreferencesError("preferences file cannot be read");
    }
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
    if (_settings->status() == QSettings::AccessError) {
        _settings.reset();  // as in open(): a passing lock must not fail every later write
        throw PreferencesError("preferences file cannot be written");
    }
}

}  // namespace vorlen
