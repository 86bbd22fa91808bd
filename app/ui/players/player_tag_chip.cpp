/*
 * Shows "#tag" as a bordered chip, with a letter-spaced bold label on the left and a copy icon on
 * the right, always laid out left to right. The chip's size is fixed from the measured text once,
 * at construction. A left click released inside the chip copies the text, turns the border, text
 * and icon gold with a check mark, and schedules a reset that clears the mark after kCopiedMs.
 */
#include "app/ui/players/player_tag_chip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {

namespace {

// Width is text + kGap + kTagIcon + 2·kPadX. For example, 50 px of text gives 50 + 6 + 16 + 24 =
// 96.
constexpr double kPadX = 12, kPadY = 7, kTagIcon = 16, kGap = 6, kRadius = 10;

QFont tagFont(const QString& text) {
    QFont font = Fonts::sans(14, 800);
    Fonts::setLetterSpacing(font, text, 1.2);
    return font;
}

}  // namespace

PlayerTagChip::PlayerTagChip(QString tag, QWidget* parent) : QWidget(parent), _tag(std::move(tag)) {
    setCursor(Qt::PointingHandCursor);
    // The tag never changes after construction, so the size is fixed once here.
    setFixedSize(sizeHint());
}

QSize PlayerTagChip::sizeHint() const {
    const QFont font = tagFont(shownText());
    const double width = PiecePaint::textWidth(font, shownText()) + kGap + kTagIcon + 2 * kPadX;
    // The icon is 16 px, so a font whose line is shorter still gets a chip that fits the icon.
    const double height = std::max(PiecePaint::lineHeight(font), kTagIcon) + 2 * kPadY;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void PlayerTagChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& theme = VorlenTheme::of(this);
    const QColor border = _copied ? theme.gold : theme.outline;
    const QColor text = _copied ? theme.gold : theme.textSecondary;
    paintSurface(p, rect(), kRadius, theme.background, border, 1);
    // A tag reads left to right in both languages: text first, icon after it.
    p.setLayoutDirection(Qt::LeftToRight);
    // The text box leaves the right-hand part of the chip to the gap, the icon and the padding.
    const QRectF textBox(kPadX, 0, width() - 2 * kPadX - kGap - kTagIcon, height());
    PiecePaint::drawLine(p, textBox, shownText(), tagFont(shownText()), text,
                         Qt::AlignLeft | Qt::AlignVCenter);
    // The icon sits against the right padding and is centred vertically.
    const QRectF icon(width() - kPadX - kTagIcon, (height() - kTagIcon) / 2.0, kTagIcon, kTagIcon);
    Icons::paint(p, _copied ? Icon::check : Icon::contentCopy, icon,
                 _copied ? theme.gold : theme.textMuted);
}

void PlayerTagChip::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts only if it is released inside, so pressing and then dragging off the chip
    // does not copy.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) copy();
}

void PlayerTagChip::copy() {
    QGuiApplication::clipboard()->setText(shownText());
    _copied = true;
    update();
    // Handles of resets that have already run are dropped, so repeated clicks do not make the list
    // grow without limit.
    std::erase_if(_resets, [](const TimerHandle& reset) { return !reset.active(); });
    _resets.push_back(Scheduler::instance().after(kCopiedMs, [this] {
        _copied = false;
        update();
    }));
}

}  // namespace vorlen
