/*
 * Draws the store's tab strip: a row of equal-width chips, each an icon and a label, whose colours
 * fade between unselected and selected. The strip owns its chips and reuses them while the
 * sequence of icons stays the same, rebuilding them only when it changes. Clicking an unselected
 * chip emits picked with its index; the strip does not select it itself, so the selection changes
 * only when the owner calls setTabs again.
 */
#include "app/ui/store/store_tabs.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

namespace {

// Straight blend per channel, alpha included: t 0 gives from, 1 gives to, and red 0 to 200 at t
// 0.25 gives 50.
QColor mix(const QColor& from, const QColor& to, qreal t) {
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()), channel(from.alpha(), to.alpha()));
}

}  // namespace

StoreTabChip::StoreTabChip(Icon icon, QWidget* parent)
    : QAbstractButton(parent), _icon(icon), _fade([this] { update(); }) {
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::sans(14, 700));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StoreTabChip::setSelected(bool selected) {
    if (selected == _selected) return;
    // The fade's starting point is recorded before the state flips, so paintEvent can blend from
    // it towards the new target.
    _from = _fade.running() ? _fade.value() : (_selected ? 1 : 0);
    _selected = selected;
    _fade.start(kTransitionMs);
    // The selected chip shows an arrow because clicking it emits nothing.
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

QSize StoreTabChip::sizeHint() const {
    // 48 covers the 18 icon, the 6 gap and 12 on each side.
    return {fontMetrics().horizontalAdvance(text()) + 48, 42};
}

void StoreTabChip::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // How far the chip is towards its selected look.
    const qreal target = _selected ? 1 : 0;
    // Outside a fade the chip sits at its target: fully selected or not at all.
    const qreal t = _fade.running() ? _from + (target - _from) * _fade.value() : target;
    // Inset 0.7 so the 1.2 pen stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
    const QPainterPath path = roundedRect(box, 12);
    painter.fillPath(path, mix(theme.surface, theme.gold, t));
    painter.setPen(QPen(mix(theme.outline, theme.gold, t), 1.2));
    painter.drawPath(path);
    if (showsFocusRing(this)) paintFocusRing(painter, box, 12, theme);

    const QColor iconInk = mix(theme.textMuted, theme.onGold, t);
    const QColor labelInk = mix(theme.textSecondary, theme.onGold, t);
    const qreal iconSize = 18;
    const qreal label = fontMetrics().horizontalAdvance(text());
    const qreal total = iconSize + 6 + label;
    const qreal start = box.center().x() - total / 2;
    const bool rtl = isRightToLeft();
    // Right to left, the label comes first and the icon follows: with a label 60 wide the total is
    // 84, the label starts at start and the icon at start + 66.
    const qreal iconX = rtl ? start + label + 6 : start;
    const qreal labelX = rtl ? start : start + iconSize + 6;
    Icons::paint(painter, _icon, QRectF(iconX, box.center().y() - iconSize / 2, iconSize, iconSize),
                 iconInk);
    painter.setFont(font());
    painter.setPen(labelInk);
    painter.drawText(QRectF(labelX, box.top(), label + 1, box.height()), Qt::AlignCenter, text());
}

StoreTabStrip::StoreTabStrip(QWidget* parent) : QWidget(parent), _row(new QHBoxLayout(this)) {
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(8);
}

void StoreTabStrip::setTabs(const QList<QPair<Icon, QString>>& tabs, int selected) {
    // Only the icons are compared, so a change of language alone keeps the existing chips and just
    // relabels them.
    bool same = tabs.size() == _chips.size();
    for (int i = 0; same && i < tabs.size(); ++i) same = _chips[i]->icon() == tabs[i].first;
    if (!same) {
        // Deleting the chips also takes them out of the row layout before the new ones are added.
        qDeleteAll(_chips);
        _chips.clear();
        for (int i = 0; i < tabs.size(); ++i) {
            auto* chip = new StoreTabChip(tabs[i].first, this);
            _row->addWidget(chip, 1);
            connect(chip, &QAbstractButton::clicked, this, [this, i] {
                // Clicks on the chip already selected are ignored.
                if (!_chips.value(i)->selected()) Q_EMIT picked(i);
            });
            _chips << chip;
        }
    }
    // Labels and selection are applied on every call; an index matching no chip leaves every chip
    // unselected.
    for (int i = 0; i < tabs.size(); ++i) {
        _chips[i]->setText(tabs[i].second);
        _chips[i]->setSelected(i == selected);
    }
}

}  // namespace vorlen
