/*
 * Lays out and paints a player's owned gifts as wrapped pill chips. setGifts turns the id-to-count
 * map into chips, skipping ids with no emoji, and only when the list differs does it store it,
 * reset the minimum height and repaint. place is the single layout routine that heightForWidth,
 * resizeEvent and paintEvent all call, so measured and painted boxes agree. Chip widths come from
 * the same fonts the painter uses.
 */
#include "app/ui/profile/gift_chips.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "app/game/gift_catalogue.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"

namespace vorlen {

namespace {

constexpr qreal kSpacing = 8;
constexpr qreal kHeight = 32;
constexpr qreal kPad = 12;
constexpr qreal kEmoji = 16;

QFont countFont() {
    return Fonts::sans(12.5, 700);
}

QString countText(qint64 count) {
    return QStringLiteral("×") + QString::number(count);
}

// Width is 12 padding, the emoji's advance, a 4 gap, the count's advance and 12 padding.
qreal chipWidth(const GiftChips::Chip& chip) {
    return kPad + QFontMetricsF(Fonts::emoji(kEmoji)).horizontalAdvance(chip.emoji) + 4 +
           QFontMetricsF(countFont()).horizontalAdvance(countText(chip.count)) + kPad;
}

}  // namespace

GiftChips::GiftChips(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profile.gifts"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GiftChips::setGifts(const decode::CountMap& owned) {
    QList<Chip> chips;
    for (const auto& [id, count] : owned) {
        if (const auto emoji = giftEmoji(id)) chips.append({*emoji, count});
    }
    // Chips are compared one by one on emoji and count, so an unchanged wallet causes no relayout
    // or repaint.
    const bool changed =
        chips.size() != _chips.size() ||
        !std::equal(chips.begin(), chips.end(), _chips.begin(),
                    [](auto& a, auto& b) { return a.emoji == b.emoji && a.count == b.count; });
    if (!changed) return;
    _chips = std::move(chips);
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
    update();
}

QList<QRectF> GiftChips::place(int width) const {
    QList<QRectF> boxes;
    qreal x = 0, y = 0;
    for (const Chip& chip : _chips) {
        const qreal w = chipWidth(chip);
        // A chip wraps only when it is not first on its row and would overflow, so a chip wider
        // than the widget sits alone on its row. At width 200 with chips 90 wide, the first sits
        // at 0, the second at 98 ending at 188, and the third, 196 + 90 > 200, moves to y 40.
        if (x > 0 && x + w > width) {
            x = 0;
            y += kHeight + kSpacing;
        }
        // Right to left mirrors the same x inside the width, so the first chip lands at the right.
        const qreal left = isRightToLeft() ? width - x - w : x;
        boxes.append({left, y, w, kHeight});
        x += w + kSpacing;
    }
    return boxes;
}

int GiftChips::heightForWidth(int width) const {
    const QList<QRectF> boxes = place(width);
    // Every box is 32 high and rows only grow downward, so the last box's bottom is the total
    // height; no chips give 0.
    return boxes.isEmpty() ? 0 : int(std::ceil(boxes.last().bottom()));
}

void GiftChips::resizeEvent(QResizeEvent* event) {
    // Scroll areas do not always ask for the height at a width: the minimum height follows it.
    setMinimumHeight(heightForWidth(width()));
    QWidget::resizeEvent(event);
}

QSize GiftChips::sizeHint() const {
    return {300, heightForWidth(300)};
}

void GiftChips::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> boxes = place(width());
    // Inside a chip the emoji and the count read left to right in both languages.
    p.setLayoutDirection(Qt::LeftToRight);
    for (qsizetype i = 0; i < _chips.size(); ++i) {
        // The half-pixel inset puts the 1 pixel outline on pixel centres so it draws sharp.
        const QRectF box = boxes[i].adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(theme.outline, 1));
        p.setBrush(theme.surfaceHigh);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // Emoji, then the count, left to right in both languages.
        p.setFont(Fonts::emoji(kEmoji));
        const qreal emojiWidth = QFontMetricsF(p.font()).horizontalAdvance(_chips[i].emoji);
        p.drawText(QRectF(box.left() + kPad, box.top(), emojiWidth + 1, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, _chips[i].emoji);
        p.setFont(countFont());
        p.setPen(theme.textPrimary);
        p.drawText(QRectF(box.left() + kPad + emojiWidth + 4, box.top(), box.width(), box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, countText(_chips[i].count));
    }
}

}  // namespace vorlen
