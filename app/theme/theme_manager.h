#pragma once

#include <QCoro/QCoroTask>

#include "app/core/observable.h"
#include "app/core/preferences.h"
#include "app/theme/vorlen_theme.h"

namespace vorlen {

// The table palette in force, saved under "vorlen_theme" by name.
class ThemeManager final : public Observable {
    Q_OBJECT
public:
    explicit ThemeManager(Preferences& preferences, QObject* parent = nullptr);

    // Always one of VorlenTheme::all().
    const VorlenTheme& theme() const { return *_theme; }

    // Reads the saved palette; a failure or an unknown name keeps the current one.
    QCoro::Task<> loadSaved();
    // Makes `palette` current unless it already is, then saves its name.
    void setTheme(const VorlenTheme& palette);

private:
    void _save(const QString& name);

    Preferences& _preferences;
    const VorlenTheme* _theme = &VorlenTheme::classicCasino();
};

}  // namespace vorlen
