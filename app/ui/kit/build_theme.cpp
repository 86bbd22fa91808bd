#include "app/ui/kit/build_theme.h"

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
    palette.setColor(QPalette::Window, page);
    palette.setColor(QPalette::WindowText, onSurface);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, surfaceHigh);
    palette.setColor(QPalette::Text, onSurface);
    palette.setColor(QPalette::PlaceholderText, onSurfaceMuted);
    palette.setColor(QPalette::Button, surfaceHigh);
    palette.setColor(QPalette::ButtonText, onSurface);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, onPrimary);
    palette.setColor(QPalette::ToolTipBase, surfaceHigh);
    palette.setColor(QPalette::ToolTipText, onSurface);
    palette.setColor(QPalette::Link, primary);
    palette.setColor(QPalette::BrightText, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, onSurfaceMuted);
    }
    return palette;
}

}  // namespace vorlen
