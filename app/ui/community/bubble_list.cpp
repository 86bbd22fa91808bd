#include "app/ui/community/bubble_list.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"
#include "app/ui/kit/text_measures.h"

namespace vorlen {

namespace {

constexpr int kInsetX = 12;
constexpr int kInsetY = 8;
constexpr int kGap = 3;  // above and below each bubble
constexpr qreal kRadius = 14;
constexpr qreal kLineHeight = 1.5;
constexpr qreal kTextPx = 14;

constexpr qreal kPitch = kTextPx * kLineHeight;

// A bubble's lines start at its reading start, in the direction of its first strong letter.
Qt::LayoutDirection directionOf(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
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
    return TextMeasures::linesSize(font(), text, maxWidth, kPitch, Qt::AlignLeading,
                                   directionOf(text));
}

const std::vector<BubbleList::Placed>& BubbleList::placed(int width) const {
    if (width == _placedWidth) return _placed;
    _placedWidth = width;
    _placed.clear();
    const QHash<QString, QSize>& sizes = measuredAt(lineWidth(width));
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

int BubbleList::lineWidth(int width) {
    // At most three quarters of the screen's width (the list spans it).
    return qMax(20, int(width * kMaxShare) - 2 * kInsetX);
}

void BubbleList::paintText(QPainter& painter, const QString& text, const QRect& box) const {
    // The lines as measured, at the widest a bubble's lines may be: lines put at the right of
    // that width move back into a narrower bubble.
    const int width = lineWidth(this->width());
    const Qt::LayoutDirection direction = directionOf(text);
    const int shift = direction == Qt::RightToLeft ? box.width() - 2 * kInsetX - width : 0;
    TextMeasures::lines(font(), text, width, kPitch, Qt::AlignLeading, direction)
        ->layout.draw(&painter, QPointF(box.left() + kInsetX + shift, box.top() + kInsetY));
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
