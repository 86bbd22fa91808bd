#include "app/ui/community/bubble_list.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"

namespace vorlen {

namespace {

constexpr int kInsetX = 12;
constexpr int kInsetY = 8;
constexpr int kGap = 3;  // above and below each bubble
constexpr qreal kRadius = 14;
constexpr qreal kLineHeight = 1.5;
constexpr qreal kTextPx = 14;

// Lays `text` out in lines no wider than `width`, `pitch` apart; gives the widest line.
qreal layOut(QTextLayout& layout, qreal width, qreal pitch) {
    QTextOption option(Qt::AlignLeading);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layout.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + (pitch - line.height()) / 2));
        widest = qMax(widest, line.naturalTextWidth());
        y += pitch;
    }
    layout.endLayout();
    return widest;
}

}  // namespace

BubbleList::BubbleList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dm.bubbles"));
    setFont(Fonts::sans(kTextPx));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BubbleList::setMessages(QList<ChatMessage> messages, const QString& myId) {
    if (messages == _messages && myId == _myId) return;
    _messages = std::move(messages);
    _myId = myId;
    _placedWidth = -1;
    updateGeometry();
    update();
}

bool BubbleList::isOwn(int index) const {
    return _messages.at(index).from == _myId;
}

QSize BubbleList::textSize(const QString& text, int maxWidth) const {
    ++_measures;
    QTextLayout layout(text, font());
    const qreal pitch = kTextPx * kLineHeight;
    const qreal widest = layOut(layout, maxWidth, pitch);
    return {int(std::ceil(widest)), int(std::ceil(layout.lineCount() * pitch))};
}

const std::vector<BubbleList::Placed>& BubbleList::placed(int width) const {
    if (width == _placedWidth) return _placed;
    _placedWidth = width;
    _placed.clear();
    // At most three quarters of the screen's width (the list spans it).
    const int maxBubble = qMax(2 * kInsetX + 20, int(width * kMaxShare));
    const QHash<QString, QSize>& sizes = measuredAt(maxBubble - 2 * kInsetX);
    int y = kPadding;
    for (int i = 0; i < _messages.size(); ++i) {
        const QSize text = sizes.value(_messages.at(i).text);
        const QSize bubble(text.width() + 2 * kInsetX, text.height() + 2 * kInsetY);
        const bool own = isOwn(i);
        // Fixed sides, not the reading direction.
        const int x = own ? kPadding : width - kPadding - bubble.width();
        _placed.push_back({QRect(QPoint(x, y + kGap), bubble), own});
        y += bubble.height() + 2 * kGap;
    }
    return _placed;
}

const QHash<QString, QSize>& BubbleList::measuredAt(int textWidth) const {
    if (_measured[0].textWidth != textWidth) {
        std::swap(_measured[0], _measured[1]);
        if (_measured[0].textWidth != textWidth) _measured[0] = {textWidth, {}};
    }
    Measured& at = _measured[0];
    QHash<QString, QSize> shown;
    shown.reserve(_messages.size());
    for (const ChatMessage& message : _messages) {
        if (shown.contains(message.text)) continue;
        const auto known = at.sizes.constFind(message.text);
        shown.insert(message.text,
                     known != at.sizes.constEnd() ? *known : textSize(message.text, textWidth));
    }
    at.sizes = std::move(shown);
    return at.sizes;
}

QRect BubbleList::bubbleRect(int index) const {
    return placed(width()).at(size_t(index)).box;
}

int BubbleList::heightForWidth(int width) const {
    const auto& boxes = placed(width);
    return (boxes.empty() ? 0 : boxes.back().box.bottom() + 1 + kGap) + kPadding;
}

QSize BubbleList::sizeHint() const {
    // At the width it has: a layout that measures the hint's width too would lay every text out
    // at one more width.
    const int shown = width() > 0 ? width() : 320;
    return {shown, heightForWidth(shown)};
}

void BubbleList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the height matching the width the scroll area gave.
    const int wanted = heightForWidth(width());
    if (minimumHeight() != wanted) setMinimumHeight(wanted);
}

void BubbleList::paintText(QPainter& painter, const QString& text, const QRect& box) const {
    QTextLayout layout(text, font());
    layOut(layout, box.width() - 2 * kInsetX, kTextPx * kLineHeight);
    layout.draw(&painter, QPointF(box.left() + kInsetX, box.top() + kInsetY));
}

void BubbleList::paintEvent(QPaintEvent* event) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    const auto& boxes = placed(width());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Placed& bubble = boxes[i];
        if (!bubble.box.intersects(exposed)) continue;  // only what is in view is drawn
        paintSurface(painter, bubble.box, kRadius,
                     bubble.own ? withOpacity(theme.gold, 0.18) : theme.surface,
                     bubble.own ? theme.gold : theme.outline, 1);
        painter.setPen(theme.textPrimary);
        paintText(painter, _messages.at(int(i)).text, bubble.box);
    }
}

}  // namespace vorlen
