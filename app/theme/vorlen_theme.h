#pragma once

#include <QColor>
#include <QString>

#include <span>

class QWidget;

namespace vorlen {

// One of the five fixed table palettes. Palettes are compared by identity: the palette in force
// is always one of the entries of all().
struct VorlenTheme {
    enum class Brightness { Dark, Light };

    QString name;  // shown as is in both languages and stored as the saved choice
    Brightness brightness;
    QColor background;        // page background; fill of dark buttons
    QColor backgroundTop;     // top colour of page gradients
    QColor backgroundBottom;  // bottom colour of page gradients
    QColor surface;           // cards, sheets and panels
    QColor surfaceHigh;       // raised fills, avatar backgrounds, disabled button fills
    QColor felt;              // centre of the table's radial felt gradient
    QColor feltEdge;          // edge of the felt gradient
    QColor ivory;             // light text on coloured fills
    QColor sage;              // muted light text
    QColor gold;              // accent: selection, cursors, primary buttons, end of the turn bar
    QColor goldLight;         // initials of avatars, badge gradients
    QColor goldDark;          // dark accent
    QColor onGold;            // text and icons on gold fills
    QColor violet;            // secondary accent
    QColor textPrimary;       // main text
    QColor textSecondary;     // secondary text and icons
    QColor textMuted;         // muted text, disabled foreground
    QColor outline;           // thin borders; default ring of avatars
    QColor outlineStrong;     // stronger borders
    QColor success;           // positive states
    QColor warning;           // warnings
    QColor danger;            // errors; start of the turn bar when time runs out
    QColor shadow;            // shadows

    // The five palettes in the order the theme sheet shows them.
    static std::span<const VorlenTheme> all();
    // "Classic Casino", the palette in force until a saved one is loaded.
    static const VorlenTheme& classicCasino();
    // The palette whose name equals `name` exactly (case included), or nullptr.
    static const VorlenTheme* byName(const QString& name);

    // The palette in force for a widget, read through its screen scope (defined with the
    // screen kit in app/ui/kit, so only widget code can call it); Classic Casino outside one.
    static const VorlenTheme& of(const QWidget* widget);
};

}  // namespace vorlen
