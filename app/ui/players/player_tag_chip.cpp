#include "app/ui/players/player_tag_chip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "app/ui/paint/piece_paint.h"
#include "app/ui/players/widget_theme.h"

namespace vorlen {

namespace {

constexpr double kPadX = 12, kPadY = 7, kIcon = 16, kGap = 6, kRadius = 10;

QFont tagFont() {
    QFont font = PiecePaint::font(14, 800);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

void drawCopyIcon(QPainter& p, const QRectF& box, const QColor& color) {
    const double u = box.width() / 24;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(box.left() + 8 * u, box.top() + 7 * u, 12 * u, 14 * u), 2 * u, 2 * u);
    QPainterPath back;
    back.moveTo(box.left() + 5 * u, box.top() + 17 * u);
    back.lineTo(box.left() + 5 * u, box.top() + 5 * u);
    back.quadTo(box.left() + 5 * u, box.top() + 3 * u, box.left() + 7 * u, box.top() + 3 * u);
    back.lineTo(box.left() + 16 * u, box.top() + 3 * u);
    p.drawPath(back);
    p.restore();
}

void drawCheckIcon(QPainter& p, const QRectF& box, const QColor& color) {
    const double u = box.width() / 24;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2.6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(box.left() + 5 * u, box.top() + 12.5 * u);
    tick.lineTo(box.left() + 10 * u, box.top() + 17.5 * u);
    tick.lineTo(box.left() + 19.5 * u, box.top() + 7 * u);
    p.drawPath(tick);
    p.restore();
}

}  // namespace

PlayerTagChip::PlayerTagChip(QString tag, QWidget* parent) : QWidget(parent), _tag(std::move(tag)) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize PlayerTagChip::sizeHint() const {
    const QFont font = tagFont();
    const double width = PiecePaint::textWidth(font, shownText()) + kGap + kIcon + 2 * kPadX;
    const double height = std::max(PiecePaint::lineHeight(font), kIcon) + 2 * kPadY;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void PlayerTagChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& theme = widgetTheme(this);
    const QColor border = _copied ? theme.gold : theme.outline;
    const QColor text = _copied ? theme.gold : theme.textSecondary;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = PiecePaint::roundedBox(box, kRadius);
    p.fillPath(shape, theme.background);
    p.strokePath(shape, QPen(border, 1));
    // A tag reads left to right in both languages: text first, icon after it.
    p.setLayoutDirection(Qt::LeftToRight);
    const QRectF textBox(kPadX, 0, width() - 2 * kPadX - kGap - kIcon, height());
    PiecePaint::drawLine(p, textBox, shownText(), tagFont(), text,
                         Qt::AlignLeft | Qt::AlignVCenter);
    const QRectF icon(width() - kPadX - kIcon, (height() - kIcon) / 2.0, kIcon, kIcon);
    if (_copied) {
        drawCheckIcon(p, icon, theme.gold);
    } else {
        drawCopyIcon(p, icon, theme.textMuted);
    }
}

void PlayerTagChip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) copy();
}

void PlayerTagChip::copy() {
    QGuiApplication::clipboard()->setText(shownText());
    _copied = true;
    update();
    std::erase_if(_resets, [](const TimerHandle& reset) { return !reset.active(); });
    _resets.push_back(Scheduler::instance().after(kCopiedMs, [this] {
        _copied = false;
        update();
    }));
}

}  // namespace vorlen
