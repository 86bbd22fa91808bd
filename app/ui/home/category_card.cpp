/*
 * Draws a tappable home-screen card and a small count pill, both painted by hand. Every size on
 * the card comes from its width. textWidth and trailingBeside decide whether the trailing child
 * fits next to the one-line title. textHeight and heightForWidth turn that into a height, and
 * textBlock and placeTrailing place the text and the child from the same numbers, so paint and
 * layout agree. Setters, resizes, direction changes and layout requests rerun placeTrailing, and
 * those that can change the height also call updateGeometry. The pill next to it is sized to its
 * remaining/limit text, or to an infinity icon when unlimited, and turns red at zero.
 */
#include "app/ui/home/category_card.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"

namespace vorlen {
namespace {

// Inner padding at each side; the same value feeds textWidth, textBlock, placeTrailing and
// paintEvent, so these must change together.
constexpr qreal kPadX = 16;
constexpr qreal kPadY = 14;
constexpr qreal kGap = 14;
// Side of the square the chevron is painted in, also reserved at the line's end by textWidth and
// placeTrailing.
constexpr qreal kChevron = 20;
constexpr qreal kSubtitlePx = 12.5;
// Between the text and a trailing widget under it, the dark pill around the widget included.
constexpr qreal kTrailingGap = 12;

// Primary cards use a 20 px title, others 16 px, both bold; trailingBeside, titleHeight,
// shownTitle and paintEvent must all measure with this one font.
QFont titleFont(bool primary) {
    return Fonts::sans(primary ? 20 : 16, 700);
}

// Lays `text` out in lines of `width`; returns its height.
qreal wrappedHeight(const QString& text, const QFont& font, qreal width) {
    // Empty text or a non-positive width takes no room, so a card without a subtitle adds only the
    // 4 px gap below the title.
    if (text.isEmpty() || width <= 0) return 0;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // Each line gets the full width and its own height is added, so the result follows the fonts
    // actually used, fallbacks included, rather than a fixed line height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

}  // namespace

// _press repaints on every tick, so paintEvent reads the new scale().
CategoryCard::CategoryCard(Icon icon, bool primary, QWidget* parent)
    : QAbstractButton(parent), _icon(icon), _primary(primary), _press([this] { update(); }) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Expanding in width with height-for-width, so the enclosing layout asks heightForWidth for
    // each width it offers.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The press animation follows the button's own pressed and released signals rather than raw
    // mouse events.
    connect(this, &QAbstractButton::pressed, this, [this] { setPressed(true); });
    connect(this, &QAbstractButton::released, this, [this] { setPressed(false); });
}

void CategoryCard::setTitle(const QString& title) {
    // A new title also becomes the accessible name, and since its width decides whether the
    // trailing widget stays beside it, the widget is placed again and the height asked anew.
    if (title == text()) return;
    setText(title);
    setAccessibleName(title);
    placeTrailing();
    updateGeometry();
    update();
}

void CategoryCard::setSubtitle(const QString& subtitle) {
    if (subtitle == _subtitle) return;
    _subtitle = subtitle;
    placeTrailing();
    updateGeometry();
    update();
}

void CategoryCard::setTrailing(QWidget* trailing) {
    if (trailing == _trailing) return;
    if (_trailing) _trailing->hide();
    _trailing = trailing;
    if (_trailing) {
        _trailing->setParent(this);
        // Transparent for mouse events, so a click on the trailing widget presses the card
        // instead.
        _trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        _trailing->show();
    }
    placeTrailing();
    updateGeometry();
    update();
}

qreal CategoryCard::scale() const {
    // Before the first press the animation has not started and v counts as 1, so an unpressed card
    // draws at full size. Pressed, shrink follows v; released, it follows 1 - v. With v at 0.5
    // while pressed: 1 - 0.03 x 0.5 = 0.985.
    const qreal v = _press.started() ? _press.value() : 1;
    const qreal shrink = _pressed ? v : 1 - v;
    return 1 - (1 - kPressedScale) * shrink;
}

void CategoryCard::setPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    // Each change restarts the 120 ms ease-out; scale() takes the direction from _pressed.
    _press.start(120, Motion::easeOut());
}

qreal CategoryCard::textWidth(int width, bool besideTrailing) const {
    // Room taken by padding, badge, gap, chevron and 6 px before it. A non-primary card 340 px
    // wide without a trailing widget leaves 340 - (32 + 46 + 14 + 20 + 6) = 222. A widget beside
    // the text also takes its own width, 8 px and, on primary cards, 12 px for its pill.
    qreal used = 2 * kPadX + badgeSide() + kGap + kChevron + 6;
    if (_trailing && besideTrailing)
        used += _trailing->sizeHint().width() + (_primary ? 12 : 0) + 8;
    // Never below 40, so a very narrow card still gives the text a positive width.
    return std::max<qreal>(40, width - used);
}

// The title keeps to one line: broken beside the trailing pill, it read as two titles. The pill
// stands beside it while the whole title fits there, else on a line of its own under the text;
// only a title that fits nowhere loses its end to an ellipsis.
bool CategoryCard::trailingBeside(int width) const {
    return !_trailing ||
           QFontMetricsF(titleFont(_primary)).horizontalAdvance(text()) <= textWidth(width, true);
}

qreal CategoryCard::textWidth(int width) const {
    // The width the text really gets: narrower only while the trailing widget stands beside it.
    return textWidth(width, trailingBeside(width));
}

// Lays the title out at a width of 1e6, so it is one line tall whatever its length, matching the
// single elided line shownTitle gives.
qreal CategoryCard::titleHeight() const {
    // As laid out: an Arabic title falls back to a taller font than the Latin one.
    return wrappedHeight(text(), titleFont(_primary), 1e6);
}

qreal CategoryCard::textHeight(int width) const {
    // Title, a 4 px gap, then the subtitle wrapped at the text width.
    qreal height =
        titleHeight() + 4 + wrappedHeight(_subtitle, Fonts::sans(kSubtitlePx), textWidth(width));
    // trailingBeside is false only when a trailing widget exists, so _trailing is set here; the
    // widget then gets its own line, 12 px under the subtitle.
    if (!trailingBeside(width)) height += kTrailingGap + _trailing->sizeHint().height();
    return height;
}

int CategoryCard::heightForWidth(int width) const {
    // The taller of badge and text, plus 14 px above and below, rounded up: a 46 px badge beside
    // 40 px of text gives 46 + 28 = 74.
    return int(std::ceil(std::max(badgeSide(), textHeight(width)) + 2 * kPadY));
}

QRectF CategoryCard::textBlock() const {
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal w = textWidth(width());
    const qreal h = textHeight(width());
    // The block starts after padding, badge and gap at the reading start, mirrored in
    // right-to-left, and is centred vertically on the badge's line.
    const qreal x = isRightToLeft() ? box.right() - kPadX - badgeSide() - kGap - w
                                    : box.left() + kPadX + badgeSide() + kGap;
    return {x, box.center().y() - h / 2, w, h};
}

QString CategoryCard::shownTitle() const {
    // Elided at the width the text gets now. trailingBeside keeps the widget beside only while the
    // whole title fits, so an ellipsis appears only when the title overflows even the full text
    // width.
    return QFontMetricsF(titleFont(_primary))
        .elidedText(text(), Qt::ElideRight, textWidth(width()));
}

QSize CategoryCard::sizeHint() const {
    // Preferred at 340 px wide, with the height that width needs.
    return {340, heightForWidth(340)};
}

QSize CategoryCard::minimumSizeHint() const {
    // At least 200 px wide and tall enough for the badge with its padding: 84 px for primary
    // cards, 74 otherwise.
    return {200, int(badgeSide() + 2 * kPadY)};
}

void CategoryCard::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // A new width can move the trailing widget between beside and under the text.
    placeTrailing();
}

bool CategoryCard::event(QEvent* event) {
    // The trailing widget's size changed (a longer count): it may no longer fit beside.
    if (event->type() == QEvent::LayoutRequest) {
        placeTrailing();
        // The enclosing layout asks heightForWidth again, since the widget moving under the text
        // changes the card's height.
        updateGeometry();
    }
    return QAbstractButton::event(event);
}

void CategoryCard::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // Both placements mirror in right-to-left, so the widget moves when the direction flips.
    if (event->type() == QEvent::LayoutDirectionChange) placeTrailing();
}

void CategoryCard::placeTrailing() {
    if (!_trailing) return;
    const QSize size = _trailing->sizeHint();
    if (!trailingBeside(width())) {
        // Under the text, at its reading start, inside the dark pill drawn around it.
        const QRectF text = textBlock();
        // On primary cards the pill drawn in paintEvent reaches 5 px past the widget, so this
        // inset keeps the pill inside the text column.
        const qreal inset = _primary ? 5 : 0;
        const qreal x = isRightToLeft() ? text.right() - inset - size.width() : text.left() + inset;
        // Aligned to the text block's bottom, which textHeight extended by the widget's height.
        _trailing->setGeometry(int(x), int(text.bottom() - size.height()), size.width(),
                               size.height());
        return;
    }
    const qreal pill = _primary ? 6 : 0;
    // Measured from the card's end: padding, chevron, 8 px and 6 px for a primary card's pill,
    // giving 50 px primary or 44 px otherwise; the widget is centred vertically.
    const int fromEnd = int(kPadX + kChevron + 8 + pill);
    const int x = isRightToLeft() ? fromEnd : width() - fromEnd - size.width();
    _trailing->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
}

void CategoryCard::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling about the centre rather than the origin shrinks the card in place.
    const qreal s = scale();
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(s, s);
    painter.translate(-centre);

    const bool rtl = isRightToLeft();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath path = roundedRect(box, kRadius);
    QColor ink;
    QColor subInk;
    QColor iconInk;
    if (_primary) {
        paintShadow(painter, box, kRadius,
                    Shadow{withOpacity(theme.gold, 0.35), 16, QPointF(0, 4)});
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        // The first stop mixes goldLight with white, 45 % to 55 % per channel: a channel of 0.8
        // becomes 0.8 x 0.45 + 0.55 = 0.91.
        gradient.setColorAt(0, QColor::fromRgbF(theme.goldLight.redF() * 0.45f + 0.55f,
                                                theme.goldLight.greenF() * 0.45f + 0.55f,
                                                theme.goldLight.blueF() * 0.45f + 0.55f));
        gradient.setColorAt(0.35, theme.goldLight);
        gradient.setColorAt(0.7, theme.gold);
        gradient.setColorAt(1, theme.goldDark);
        painter.fillPath(path, gradient);
        painter.strokePath(path, QPen(withOpacity(Qt::white, 0.55), 2));
        // On gold, title, icon and chevron use onGold, and the subtitle uses the same colour at 80
        // % opacity.
        ink = subInk = iconInk = theme.onGold;
        subInk = withOpacity(theme.onGold, 0.8);
    } else {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, theme.surfaceHigh);
        gradient.setColorAt(1, theme.surface);
        painter.fillPath(path, gradient);
        painter.strokePath(path, QPen(theme.outlineStrong, 1));
        ink = theme.textPrimary;
        subInk = theme.textSecondary;
        iconInk = theme.goldLight;
    }
    if (showsFocusRing(this)) paintFocusRing(painter, box, kRadius, theme);

    // Icon badge at the start of the line.
    const qreal side = badgeSide();
    // Badge at the reading start, centred vertically; its glyph is 28 px on primary cards and 22
    // otherwise, centred in it.
    const qreal badgeX = rtl ? box.right() - kPadX - side : box.left() + kPadX;
    const QRectF badge(badgeX, box.center().y() - side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_primary ? withOpacity(theme.onGold, 0.14) : withOpacity(theme.gold, 0.12));
    painter.drawEllipse(badge);
    const qreal glyph = _primary ? 28 : 22;
    Icons::paint(painter, _icon,
                 QRectF(badge.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                 iconInk);

    // Chevron at the end of the line.
    const QRectF chevron(rtl ? box.left() + kPadX : box.right() - kPadX - kChevron,
                         box.center().y() - kChevron / 2, kChevron, kChevron);
    Icons::paint(painter, rtl ? Icon::chevronLeft : Icon::chevronRight, chevron,
                 _primary ? theme.onGold : theme.textMuted);

    // Title over subtitle (over the trailing widget when it is not beside them), centred as a
    // block on the badge's line.
    const QRectF block = textBlock();
    const qreal textW = block.width();
    const qreal textX = block.left();
    const QFont title = titleFont(_primary);
    const QFont sub = Fonts::sans(kSubtitlePx);
    // The title row takes the one-line height of titleHeight, so the subtitle starts 4 px under
    // it, exactly as textHeight counted.
    const qreal titleH = titleHeight();
    const qreal subH = wrappedHeight(_subtitle, sub, textW);
    const qreal top = block.top();
    const int align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextWordWrap;
    painter.setFont(title);
    painter.setPen(ink);
    // Drawn without word wrap, already elided by shownTitle.
    painter.drawText(QRectF(textX, top, textW, titleH), rtl ? Qt::AlignRight : Qt::AlignLeft,
                     shownTitle());
    painter.setFont(sub);
    painter.setPen(subInk);
    painter.drawText(QRectF(textX, top + titleH + 4, textW, subH), align, _subtitle);

    // The trailing widget of a primary card sits in a small dark pill.
    if (_trailing && _primary && _trailing->isVisible()) {
        // The pill reaches 5 px sideways and 4 px up and down past the widget; a radius of half
        // its height rounds the ends fully.
        const QRectF around = QRectF(_trailing->geometry()).adjusted(-5, -4, 5, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.onGold);
        painter.drawRoundedRect(around, around.height() / 2, around.height() / 2);
    }
}

PlayCounter::PlayCounter(QWidget* parent) : QWidget(parent) {}

void PlayCounter::setCount(bool unlimited, qint64 remaining, qint64 limit) {
    _unlimited = unlimited;
    _remaining = remaining;
    // Reads remaining/limit, such as 3/10; an unlimited counter keeps this text but neither shows
    // nor returns it.
    _text = QString::number(remaining) + u'/' + QString::number(limit);
    updateGeometry();
    update();
}

QSize PlayCounter::sizeHint() const {
    if (_unlimited) return {40, 24};
    const QFontMetricsF metrics(Fonts::sans(12.5, 700));
    // The text width rounded up plus 10 px on each side, 24 px tall; an unlimited counter is a
    // fixed 40 x 24 pill for the infinity icon.
    return {int(std::ceil(metrics.horizontalAdvance(_text))) + 20, 24};
}

void PlayCounter::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Red when exhausted(), that is a limited counter with none remaining; gold otherwise.
    const QColor tone = exhausted() ? theme.danger : theme.gold;
    painter.setPen(QPen(tone, 1));
    painter.setBrush(withOpacity(tone, 0.16));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (_unlimited) {
        Icons::paint(painter, Icon::allInclusive,
                     QRectF(box.center() - QPointF(7.5, 7.5), QSizeF(15, 15)), theme.gold);
        return;
    }
    painter.setFont(Fonts::sans(12.5, 700));
    painter.setPen(exhausted() ? theme.danger : theme.goldLight);
    // Numbers read left to right in both languages.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawText(box, Qt::AlignCenter, _text);
}

}  // namespace vorlen
