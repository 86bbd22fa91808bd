#include "app/core/qsettings_preferences.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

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

// Whether a live save holds the file now; a dead lock is removed first.
bool lockedByOther(const QString& lockPath) {
    removeDeadLock(lockPath);
    return QFileInfo::exists(lockPath);
}

// Whether the file holds more than `maxLines` lines, ended by "\n", "\r\n" or a lone "\r" as
// QSettings reads them; read in pieces, never whole.
bool hasMoreLinesThan(const QString& path, qsizetype maxLines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    qsizetype lines = 0;
    bool afterReturn = false;  // a "\n" right after a "\r" ends no further line
    while (!file.atEnd()) {
        for (const char c : file.read(64 * 1024)) {
            if (c == '\r' || (c == '\n' && !afterReturn)) ++lines;
            afterReturn = c == '\r';
        }
        if (lines > maxLines) return true;
    }
    return false;
}

}  // namespace

QSettingsPreferences::QSettingsPreferences()
    : QSettingsPreferences(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                           QStringLiteral("/preferences.ini")) {}

QSettingsPreferences::QSettingsPreferences(const QString& iniPath) : _path(iniPath) {}

QSettingsPreferences::~QSettingsPreferences() {
    _retry.reset();
    if (_waiting.empty()) return;
    // A lock younger than a second is dead once it is a second old: a short wait saves what the
    // user changed while it was there.
    QDeadlineTimer deadline(kLastSaveWaitMs);
    try {
        while (!saveWaiting() && !deadline.hasExpired()) QThread::msleep(20);
    } catch (const PreferencesError&) {
        // Nothing more can be done: the changes were in force for this run.
    }
}

void QSettingsPreferences::open() {
    if (_settings) return;
    const QFileInfo file(_path);
    // Only a regular file is read: a FIFO there would block the start for good.
    if (file.exists() && (!file.isFile() || !file.isReadable()))
        throw PreferencesError("preferences file cannot be read");
    removeDeadLock(_path + QStringLiteral(".lock"));
    if (file.exists()) setAsideIfTooLarge();
    // A malformed line (FormatError) costs only that line: the other keys are read, and the
    // next write rewrites the file without it. An AccessError here is no failure to read: QSettings
    // keeps a failed save's changes for the whole process and tries them again on every opening.
    _settings = std::make_unique<QSettings>(_path, QSettings::IniFormat);
}

void QSettingsPreferences::setAsideIfTooLarge() {
    if (QFileInfo(_path).size() <= kMaxFileBytes && !hasMoreLinesThan(_path, kMaxFileLines)) return;
    const QString aside =
        _path + QStringLiteral(".set-aside-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!QFile::rename(_path, aside)) throw PreferencesError("preferences file is too large");
    _setAsidePath = aside;
}

QSettings& QSettingsPreferences::settings() {
    open();
    return *_settings;
}

std::optional<QVariant> QSettingsPreferences::value(const QString& key) {
    QSettings& stored = settings();
    if (const auto waiting = _waiting.find(key); waiting != _waiting.end()) return waiting->second;
    QVariant value = stored.value(key);
    if (!value.isValid()) return std::nullopt;
    return value;
}

std::optional<QString> QSettingsPreferences::text(const QString& key) {
    const std::optional<QVariant> found = value(key);
    if (!found) return std::nullopt;
    const QVariant& value = *found;
    if (value.typeId() != QMetaType::QString) throw PreferencesError("stored value is not text");
    return value.toString();
}

std::optional<bool> QSettingsPreferences::flag(const QString& key) {
    const std::optional<QVariant> found = value(key);
    if (!found) return std::nullopt;
    const QVariant& value = *found;
    // The INI format keeps flags as the words "true" and "false".
    const QString word = value.toString();
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (word == QLatin1String("true")) return true;
    if (word == QLatin1String("false")) return false;
    throw PreferencesError("stored value is not a flag");
}

void QSettingsPreferences::setText(const QString& key, const QString& value) {
    change(key, QVariant(value));
}

void QSettingsPreferences::setFlag(const QString& key, bool value) {
    change(key, QVariant(value));
}

void QSettingsPreferences::remove(const QString& key) {
    change(key, std::nullopt);
}

void QSettingsPreferences::change(const QString& key, std::optional<QVariant> value) {
    settings();
    _waiting.insert_or_assign(key, std::move(value));
    if (saveWaiting()) return;
    if (!_retry) {
        _retry = std::make_unique<QTimer>();
        _retry->setInterval(kRetryMs);
        QObject::connect(_retry.get(), &QTimer::timeout, [this] {
            try {
                if (saveWaiting()) _retry->stop();
            } catch (const PreferencesError&) {
                _retry->stop();  // the next change tries again
            }
        });
    }
    _retry->start();
}

bool QSettingsPreferences::saveWaiting() {
    if (_waiting.empty()) return true;
    if (lockedByOther(_path + QStringLiteral(".lock"))) return false;
    QSettings& stored = settings();
    for (const auto& [key, value] : _waiting) {
        if (value) {
            stored.setValue(key, *value);
        } else {
            stored.remove(key);
        }
    }
    _waiting.clear();
    commit();
    return true;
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
