/*
 * An in-memory Preferences store whose failures are set through its public fields. Every read and
 * write first goes through open(), so failOpen makes every call throw. Reads then check failReads
 * and the stored type. Writes count down writesBeforeFailure and log each written key in order.
 */
#include "app/core/memory_preferences.h"

namespace vorlen {

void MemoryPreferences::open() {
    if (failOpen) throw PreferencesError("store cannot be opened");
}

std::optional<QVariant> MemoryPreferences::read(const QString& key, QMetaType::Type type) {
    open();
    if (failReads) throw PreferencesError("store cannot be read");
    // An absent key yields nothing before any type check is made.
    if (!values.contains(key)) return std::nullopt;
    const QVariant value = values.value(key);
    if (value.typeId() != type) throw PreferencesError("stored value has another type");
    return value;
}

std::optional<QString> MemoryPreferences::text(const QString& key) {
    auto value = read(key, QMetaType::QString);
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

std::optional<bool> MemoryPreferences::flag(const QString& key) {
    auto value = read(key, QMetaType::Bool);
    return value ? std::optional<bool>(value->toBool()) : std::nullopt;
}

void MemoryPreferences::write(const QString& key, const QVariant& value) {
    open();
    // With writesBeforeFailure at 2, two writes succeed and the third throws without storing or
    // logging its key. A value of -1 never reaches zero, so writes never fail.
    if (writesBeforeFailure == 0) throw PreferencesError("store cannot be written");
    if (writesBeforeFailure > 0) --writesBeforeFailure;
    if (value.isValid()) {
        values.insert(key, value);
    } else {
        values.remove(key);
    }
    writes << key;
}

void MemoryPreferences::setText(const QString& key, const QString& value) {
    write(key, value);
}

void MemoryPreferences::setFlag(const QString& key, bool value) {
    write(key, value);
}

void MemoryPreferences::remove(const QString& key) {
    write(key, QVariant());
}

}  // namespace vorlen
