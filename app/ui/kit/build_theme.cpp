/*
 * Turns a VorlenTheme into a QPalette for standard widgets. Each text colour goes through
 * legibleOn together with the colour it is drawn on and a target contrast: 4.5 for text and links,
 * 3.2 for hints.
 */
#include "app/ui/kit/build_theme.h"

#include <utility>

#include "app/ui/kit/contrast.h"

namespace vorlen {

namespace {

// Body text and links read at 4.5:1 on the fields and pages under them; hints at 3.2:1.
constexpr double kTextContrast = 4.5;
constexpr double kHintContrast = 3.2;

}  // namespace

QPalette buildTheme(const VorlenTheme& theme) {
    // Field text and hints are measured against the surface, which is also the Base colour of the
    // fields.
    const QColor ink = legibleOn(theme.textPrimary, theme.surface, kTextContrast);
    const QColor muted = legibleOn(theme.textMuted, theme.surface, kHintContrast);
    // Bevels, frames and scroll-bar grooves are worked out from the button and window colours.
    QPalette palette(theme.surfaceHigh, theme.background);
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::WindowText, legibleOn(theme.textPrimary, theme.background, kTextContrast)},
        {QPalette::Base, theme.surface},
        {QPalette::AlternateBase, theme.surfaceHigh},
        {QPalette::Text, ink},
        {QPalette::PlaceholderText, muted},
        {QPalette::ButtonText, legibleOn(theme.textPrimary, theme.surfaceHigh, kTextContrast)},
        {QPalette::Highlight, theme.gold},
        {QPalette::HighlightedText, theme.onGold},
        {QPalette::ToolTipBase, theme.surfaceHigh},
        {QPalette::ToolTipText, legibleOn(theme.textPrimary, theme.surfaceHigh, kTextContrast)},
        {QPalette::Link, legibleOn(theme.gold, theme.surface, kTextContrast)},
        {QPalette::LinkVisited, legibleOn(theme.violet, theme.surface, kTextContrast)},
        {QPalette::BrightText, theme.ivory},
    };
    for (const auto& [role, color] : roles) palette.setColor(role, color);
    // Disabled text in all three roles takes the muted hint colour, measured against the surface.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, muted);
    }
    return palette;
}

}  // namespace vorlen
