#pragma once

#include <QMap>
#include <QVariant>

#include "app/core/preferences.h"

namespace vorlen {

// Preferences held in memory, for tests and tools. It can be told to fail: on open, on every
// read, or on writes after a number of successful ones.
class MemoryPreferences final : public Preferences {
public:
    void open() override;
    std::optional<QString> text(const QString& key) override;
    std::optional<bool> flag(const QString& key) override;
    void setText(const QString& key, const QString& value) override;
    void setFlag(const QString& key, bool value) override;
    void remove(const QString& key) override;

    QMap<QString, QVariant> values;  // what is stored, by key
    QStringList writes;              // keys in the order they were written
    bool failOpen = false;
    bool failReads = false;
    int writesBeforeFailure = -1;  // -1: writes never fail

private:
    void write(const QString& key, const QVariant& value);
    std::optional<QVariant> read(const QString& key, QMetaType::Type type);
};

}  // namespace vorlen
