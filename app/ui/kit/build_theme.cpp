#include "app/ui/kit/build_theme.h"

#include <utility>

namespace vorlen {

namespace {

// A tone of the seed's hue: lightness 0..1, with the seed's saturation scaled.
QColor tone(const QColor& seed, qreal lightness, qreal saturationScale = 1) {
    float h, s, l, a;
    seed.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, qBound<float>(0, s * float(saturationScale), 1), float(lightness));
}

}  // namespace

QPalette buildTheme() {
    const QColor seed = QColor::fromRgba(0xFF14342B);
    const QColor page = QColor::fromRgba(0xFF0C221C);
    const QColor primary = tone(seed, 0.72, 0.8);
    const QColor onPrimary = tone(seed, 0.12);
    const QColor surface = tone(seed, 0.14, 0.6);
    const QColor surfaceHigh = tone(seed, 0.2, 0.5);
    const QColor onSurface = tone(seed, 0.9, 0.3);
    const QColor onSurfaceMuted = tone(seed, 0.7, 0.25);

    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, page},
        {QPalette::WindowText, onSurface},
        {QPalette::Base, surface},
        {QPalette::AlternateBase, surfaceHigh},
        {QPalette::Text, onSurface},
        {QPalette::PlaceholderText, onSurfaceMuted},
        {QPalette::Button, surfaceHigh},
        {QPalette::ButtonText, onSurface},
        {QPalette::Highlight, primary},
        {QPalette::HighlightedText, onPrimary},
        {QPalette::ToolTipBase, surfaceHigh},
        {QPalette::ToolTipText, onSurface},
        {QPalette::Link, primary},
        {QPalette::BrightText, Qt::white},
    };
    for (const auto& [role, color] : roles) palette.setColor(role, color);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, onSurfaceMuted);
    }
    return palette;
}

}  // namespace vorlen
