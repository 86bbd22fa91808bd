#pragma once

#include <QSettings>

#include <memory>

#include "app/core/preferences.h"

namespace vorlen {

// Preferences in an INI file under the user's configuration folder.
class QSettingsPreferences final : public Preferences {
public:
    QSettingsPreferences();
    // For tests and tools: a file of their own.
    explicit QSettingsPreferences(const QString& iniPath);

    void open() override;
    std::optional<QString> text(const QString& key) override;
    std::optional<bool> flag(const QString& key) override;
    void setText(const QString& key, const QString& value) override;
    void setFlag(const QString& key, bool value) override;
    void remove(const QString& key) override;

private:
    QSettings& settings();
    void commit();

    QString _path;
    std::unique_ptr<QSettings> _settings;
};

}  // namespace vorlen
