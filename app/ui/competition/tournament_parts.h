#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <optional>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/paint.h"

class QBoxLayout;
class QHBoxLayout;
class QPainter;

namespace vorlen {

class Pill;

// Material icon font code points the kit's icon set does not name (drawn by Icons::paint).
namespace Glyph {
inline constexpr char32_t trophy = 0xea23;
inline constexpr char32_t timer = 0xe425;
inline constexpr char32_t addCircle = 0xe147;
inline constexpr char32_t celebration = 0xea65;
inline constexpr char32_t robot = 0xf06c;
}  // namespace Glyph

// A shown-only icon of the font above.
class GlyphView : public QWidget {
    Q_OBJECT
public:
    GlyphView(char32_t code, int size, ThemeColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char32_t _code;
    ThemeColor _color;
};

// The panel every section of the tournaments page stands on: rounded 18, a diagonal gradient
// from surfaceHigh to surface, a soft shadow, a thin outline or (highlighted) a gold border.
class TournamentCard : public QWidget {
    Q_OBJECT
public:
    explicit TournamentCard(bool highlight = false, QWidget* parent = nullptr);
    bool highlighted() const { return _highlight; }
    // The card's column of contents.
    QBoxLayout* column() const { return _column; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _highlight;
    QBoxLayout* _column;
};

// The page's outlined buttons: a 14 px label and a thin border in the ink at 60 %.
OutlineButton* tournamentButton(const QString& text, std::optional<Icon> icon = std::nullopt,
                                ThemeColor::Role ink = &VorlenTheme::gold);

// A small fully rounded label on the page colour with an outline (a cup's size, a status).
Pill* makeChip(const QString& text);
// A plain-text label in the page's font at `px` and `weight`.
PlainLabel* makeText(const QString& text, qreal px, int weight, ThemeColor color, bool wrap = true);
// A sentence that begins with an inserted name reads in the language's direction.
QString nameFirst(const QString& sentence);
// "Votre partenaire : {partner} 🤝" in gold.
PlainLabel* partnerLine(const QString& partner, const char* name);
// The gold line of a countdown, rewritten every second: one line whose next second leaves the
// card's layout as it is.
ElidedLabel* countdownText(const QString& text);
// A row of a glyph and a text (a countdown).
QWidget* glyphLine(char32_t glyph, QWidget* text);
// A card's head: a gold glyph `side` across, then `title` over `note`; more may follow at the end.
QHBoxLayout* glyphHead(char32_t glyph, int side, QWidget* title, QWidget* note);

}  // namespace vorlen
