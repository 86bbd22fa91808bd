/*
 * Holds the palette in force as a pointer into the fixed palette table, notifies observers when it
 * changes and writes its name to preferences. A failing preference store is caught and ignored, so
 * the current palette always remains usable.
 */
#include "app/theme/theme_manager.h"

namespace vorlen {
namespace {

const QString kThemeKey = QStringLiteral("vorlen_theme");

}  // namespace

ThemeManager::ThemeManager(Preferences& preferences, QObject* parent)
    : Observable(parent), _preferences(preferences) {}

QCoro::Task<> ThemeManager::loadSaved() {
    try {
        _preferences.open();
        const std::optional<QString> name = _preferences.text(kThemeKey);
        if (!name) co_return;
        const VorlenTheme* saved = VorlenTheme::byName(*name);
        // A name that matches no palette passes the current one, which setTheme ignores by
        // identity, so nothing is notified or written.
        setTheme(saved ? *saved : *_theme);
    } catch (const std::exception&) {
        // The palette in force stays.
    }
}

void ThemeManager::setTheme(const VorlenTheme& palette) {
    if (&palette == _theme) return;
    _theme = &palette;
    notify();
    _save(palette.name);
}

void ThemeManager::_save(const QString& name) {
    try {
        _preferences.open();
        _preferences.setText(kThemeKey, name);
    } catch (const std::exception&) {
        // Not saved; the palette stays in force for this run.
    }
}

}  // namespace vorlen
