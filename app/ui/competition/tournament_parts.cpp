/*
 * Building blocks shared by the tournaments page: a widget that draws one icon glyph, the card
 * panel that each section stands on, and factories for buttons, chips, labels, countdown lines and
 * glyph-headed rows. Each factory returns a new widget or layout, styled with the kit's fonts and
 * theme colour roles, for the caller to place. TournamentCard paints its own gradient panel. It
 * leaves out the shadow on a repaint that lies wholly inside its fill, when that fill is opaque.
 */
#include "app/ui/competition/tournament_parts.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/pill.h"

namespace vorlen {

namespace {
constexpr qreal kCardRadius = 18;
}  // namespace

GlyphView::GlyphView(char32_t code, int size, ThemeColor color, QWidget* parent)
    : QWidget(parent), _code(code), _color(color) {
    setFixedSize(size, size);
}

void GlyphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour is resolved from the theme on each paint, so a theme change shows at the next
    // repaint.
    Icons::paint(painter, _code, rect(), _color.resolve(VorlenTheme::of(this)));
}

TournamentCard::TournamentCard(bool highlight, QWidget* parent)
    : QWidget(parent), _highlight(highlight), _column(new QVBoxLayout(this)) {
    _column->setContentsMargins(16, 14, 16, 14);
    _column->setSpacing(8);
    // A Minimum vertical policy keeps the card from being squeezed below its hinted height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void TournamentCard::paintEvent(QPaintEvent* event) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The insets leave room for the shadow, which is offset 2 px down and so needs more space
    // below than above.
    const QRectF box = QRectF(rect()).adjusted(3, 2, -3, -5);
    // A repaint well inside the card (a countdown's second) would draw the whole soft shadow
    // for pixels that the opaque fill covers: it is left out then.
    const int radius = qCeil(kCardRadius);
    const QRect fillArea = box.toRect();
    // covered is the fill without its rounded corners, made of two crossing rectangles. For a 300
    // × 120 fill at the origin with radius 18, they span x 2 to 297 by y 18 to 101, and x 18 to
    // 281 by y 2 to 117.
    const QRegion covered = QRegion(fillArea.adjusted(2, radius, -2, -radius)) +
                            QRegion(fillArea.adjusted(radius, 2, -radius, -2));
    // Only when both ends of the gradient are fully opaque can the fill hide the shadow beneath
    // it.
    const bool opaque = theme.surfaceHigh.alpha() == 255 && theme.surface.alpha() == 255;
    if (!opaque || !(event->region() - covered).isEmpty())
        paintShadow(painter, box, kCardRadius, {withAlpha(theme.shadow, 0.28), 8, {0, 2}});
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, theme.surfaceHigh);
    fill.setColorAt(1, theme.surface);
    // The inset is half the pen width, so the stroke is drawn inside box rather than across its
    // edge.
    const qreal border = _highlight ? 1.4 : 1;
    const QRectF inset = box.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(_highlight ? theme.gold : theme.outline, border));
    painter.setBrush(fill);
    painter.drawPath(roundedRect(inset, kCardRadius));
}

OutlineButton* tournamentButton(const QString& text, std::optional<Icon> icon,
                                ThemeColor::Role ink) {
    auto* button = new OutlineButton(text);
    button->setFont(Fonts::sans(14, 700));
    button->setInk(ink);
    // The border uses the same ink as the text, at 60 % alpha; the icon is set only when one is
    // given.
    button->setBorder(ThemeColor(ink, 0.6), 1);
    button->setRadius(12);
    if (icon) button->setLeadingIcon(*icon);
    return button;
}

Pill* makeChip(const QString& text) {
    auto* chip = new Pill(text);
    chip->setColors(&VorlenTheme::background, &VorlenTheme::textSecondary);
    chip->setBorder(&VorlenTheme::outline, 1);
    chip->setPadding(8, 3);
    chip->setFont(Fonts::sans(10.5, 600));
    // A fixed size policy keeps the chip at its text's width inside stretching rows.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

PlainLabel* makeText(const QString& text, qreal px, int weight, ThemeColor color, bool wrap) {
    auto* label = new PlainLabel(text);
    label->setFont(Fonts::sans(px, weight));
    label->setColor(color);
    label->setWordWrap(wrap);
    return label;
}

QString nameFirst(const QString& sentence) {
    // The language is checked when the function is called, so the text must be built again after a
    // language change.
    return AppText::current().isFrench() ? sentence : rtlStart(sentence);
}

PlainLabel* partnerLine(const QString& partner, const char* name) {
    // The partner's name is passed through isolate before it is joined to the localized prefix.
    PlainLabel* line = makeText(
        tr2(u"Votre partenaire : ", u"شريكك: ") + isolate(partner) + QStringLiteral(" 🤝"), 13,
        700, &VorlenTheme::goldLight);
    // The name given by the caller becomes the object name, read as Latin-1.
    line->setObjectName(QLatin1String(name));
    return line;
}

ElidedLabel* countdownText(const QString& text) {
    auto* label = new ElidedLabel;
    label->setFont(Fonts::sans(14, 700));
    label->setColor(&VorlenTheme::goldLight);
    label->setText(text);
    return label;
}

QWidget* glyphLine(char32_t glyph, QWidget* text) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new GlyphView(glyph, 16, &VorlenTheme::goldLight));
    // The glyph is fixed at 16 px and the text takes all the remaining width.
    row->addWidget(text, 1);
    return line;
}

QHBoxLayout* glyphHead(char32_t glyph, int side, QWidget* title, QWidget* note) {
    // The layout is returned with no parent; once the caller adds it to a layout, that layout owns
    // the glyph and both widgets.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new GlyphView(glyph, side, &VorlenTheme::goldLight));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(title);
    lines->addWidget(note);
    row->addLayout(lines, 1);
    return row;
}

}  // namespace vorlen
