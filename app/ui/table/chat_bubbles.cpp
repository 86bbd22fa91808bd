/*
 * Sizes and paints the bubbles shown over seats (a chat line or an emoji) and the row of reaction
 * emojis. BubbleEntry records when a seat's text last changed. entryScale turns the time since
 * then into the scale that each bubble's paint applies about its centre. ChatBubble and
 * ReactionBubble fix their size once in the constructor and paint through a Snapshot covering the
 * box plus its shadow margin. ReactionPicker computes every item rectangle from the top-left given
 * to layout, so paint and the hit tests give the right place only after layout has been called.
 */
#include "app/ui/table/chat_bubbles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {

namespace {

constexpr double kBubbleRadius = 11;
constexpr double kPadX = 10, kPadY = 6;
const QColor kShadow(0, 0, 0, 115);  // black at 45 %
constexpr double kShadowBlur = 8;

QFont chatFont() {
    return Fonts::sans(12, 600);
}
QFont emojiFont(double px) {
    return Fonts::emoji(px);
}

// The bubble's box with room for its shadow.
QRectF withShadow(const QRectF& box) {
    // Room for the 8 px blur on every side, plus 2 px more below, where the shadow is offset.
    return box.adjusted(-12, -12, 12, 14);
}

// Scales the painter about the centre of `box` for the entry animation.
void scaleAbout(QPainter& p, const QRectF& box, double scale) {
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-box.center());
}

constexpr double kPickerEmoji = 22;
constexpr double kPickerItemPad = 6;
constexpr double kPickerPad = 6;

double pickerItemSide() {
    return PiecePaint::lineHeight(emojiFont(kPickerEmoji)) + 2 * kPickerItemPad;
}

}  // namespace

void BubbleEntry::show(const QString& text, qint64 nowMs) {
    // After clear() the text is empty, so the next show restarts the entry even for the same text.
    if (_text == text) return;
    _text = text;
    _since = nowMs;
}

double BubbleEntry::entryScale(qint64 elapsedMs) {
    // t runs from 0 to 1 over kEntryMs; a negative elapsed time clamps to 0 and anything past 220
    // ms to 1.
    const double t = std::clamp(static_cast<double>(elapsedMs) / kEntryMs, 0.0, 1.0);
    // Ease-out-back with the common overshoot constant.
    constexpr double c1 = 1.70158, c3 = c1 + 1;
    // At t = 0, eased is 1 - 2.70158 + 1.70158 = 0, and at t = 1 it is 1. It peaks near 1.10 at t
    // ≈ 0.58, about 128 ms in.
    const double eased = 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    // So the scale runs 0.6 to 1.0 and overshoots to about 1.04 on the way.
    return 0.6 + 0.4 * eased;
}

ChatBubble::ChatBubble(QString text)
    // Two lines of a 118-wide bubble show far less than this; a huge line from another player
    // is cut before it is measured, so it cannot stall a frame.
    : _text(text.size() > kMaxShown ? text.left(kMaxShown) + QChar(0x2026) : std::move(text)) {
    const double inner = kMaxWidth - 2 * kPadX;
    const double oneLine = PiecePaint::textWidth(chatFont(), _text);
    // The width shrink-wraps a short line: text 40.3 wide gives ceil 41 plus 1, so 42, and a
    // bubble 62 wide. Longer text caps at the inner 98.
    const double width = std::min(inner, std::ceil(oneLine) + 1);
    const double height =
        PiecePaint::drawWrapped(nullptr, {}, inner, _text, chatFont(), {}, Qt::AlignHCenter, 2);
    _size = QSizeF(width + 2 * kPadX, height + 2 * kPadY);
}

void ChatBubble::paint(QPainter& p, const QRectF& box, double scale) const {
    p.save();
    scaleAbout(p, box, scale);
    // The scale is set on p before this call, so the whole snapshot, shadow included, grows about
    // the centre.
    _snapshot.draw(p, withShadow(box), {}, [&](QPainter& layer) {
        layer.setRenderHint(QPainter::Antialiasing);
        paintShadow(layer, box, kBubbleRadius, {kShadow, kShadowBlur, {0, 2}});
        layer.fillPath(roundedRect(box, kBubbleRadius), Qt::white);
        PiecePaint::drawWrapped(&layer, box.topLeft() + QPointF(kPadX, kPadY),
                                box.width() - 2 * kPadX, _text, chatFont(), QColor(0, 0, 0, 222),
                                Qt::AlignHCenter, 2);
    });
    p.restore();
}

ReactionBubble::ReactionBubble(QString emoji) : _emoji(std::move(emoji)) {
    // One emoji line at 20 px plus 6 on each side makes the square.
    const double side = PiecePaint::lineHeight(emojiFont(20)) + 12;
    _size = QSizeF(side, side);
}

void ReactionBubble::paint(QPainter& p, const QRectF& box, double scale) const {
    p.save();
    scaleAbout(p, box, scale);
    _snapshot.draw(p, withShadow(box), {}, [&](QPainter& layer) {
        layer.setRenderHint(QPainter::Antialiasing);
        // Half the width as the radius makes the shadow follow the circle drawn in the square box.
        paintShadow(layer, box, box.width() / 2, {kShadow, kShadowBlur, {0, 2}});
        layer.setPen(Qt::NoPen);
        layer.setBrush(Qt::white);
        layer.drawEllipse(box);
        PiecePaint::drawLine(layer, box, _emoji, emojiFont(20), Qt::black);
    });
    p.restore();
}

const std::array<QString, 8>& ReactionPicker::emojis() {
    static const std::array<QString, 8> all{QStringLiteral("👍"),       QStringLiteral("👏"),
                                            QStringLiteral("😂"),       QStringLiteral("😮"),
                                            QStringLiteral("😢"),       QStringLiteral("🔥"),
                                            QStringLiteral("❤\uFE0F"), QStringLiteral("🤔")};
    return all;
}

ReactionPicker::ReactionPicker() {
    const double side = pickerItemSide();
    // Eight items side by side with 6 px all round: an item side of s gives a picker 8s + 12 wide
    // and s + 12 high.
    _size = QSizeF(8 * side + 2 * kPickerPad, side + 2 * kPickerPad);
}

void ReactionPicker::layout(QPointF topLeft) {
    _topLeft = topLeft;
}

QRectF ReactionPicker::itemRect(int index) const {
    const double side = pickerItemSide();
    // Items touch edge to edge in one row from the padded top-left; the index itself is not
    // range-checked here.
    return QRectF(_topLeft.x() + kPickerPad + index * side, _topLeft.y() + kPickerPad, side, side);
}

void ReactionPicker::paint(QPainter& p, const VorlenTheme& theme,
                           std::optional<int> pressed) const {
    const QRectF box = rect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    paintShadow(p, box, 24, {QColor(0, 0, 0, 138), 12, {0, 4}});
    const QPainterPath shape = roundedRect(box.adjusted(0.6, 0.6, -0.6, -0.6), 24);
    p.fillPath(shape, theme.felt);
    p.strokePath(shape, QPen(theme.gold, 1.2));
    // A pressed index outside 0 to 7 draws no highlight.
    if (pressed && *pressed >= 0 && *pressed < 8) {
        // The highlight is filled before the emojis are drawn, so it lies under the pressed one.
        p.fillPath(roundedRect(itemRect(*pressed), 20), QColor(255, 255, 255, 40));
    }
    for (int i = 0; i < 8; ++i) {
        PiecePaint::drawLine(p, itemRect(i), emojis()[static_cast<std::size_t>(i)],
                             emojiFont(kPickerEmoji), Qt::white);
    }
    p.restore();
}

std::optional<int> ReactionPicker::indexAt(QPointF point) const {
    for (int i = 0; i < 8; ++i) {
        // The first item whose rectangle contains the point wins, so a point on a shared edge goes
        // to the lower index.
        if (itemRect(i).contains(point)) return i;
    }
    return std::nullopt;
}

std::optional<QString> ReactionPicker::emojiAt(QPointF point) const {
    if (const auto index = indexAt(point)) return emojis()[static_cast<std::size_t>(*index)];
    return std::nullopt;
}

}  // namespace vorlen
