/*
 * Paints the home navigation. HomeNav is a floating rounded panel that lays out one HomeNavButton
 * per HomeBarItem, either as a horizontal bottom bar or a vertical rail. setShape switches the
 * layout direction, margins and fixed size, then rebuilds the buttons. setItems rebuilds only when
 * the item count changes; otherwise it updates the existing buttons in place. Each button is
 * checkable, draws itself in one of three looks and fades its selection through an animation. A
 * tap emits the index but leaves the checked state on the current item. The count-pill painters
 * are declared in the header, so other widgets can draw the same badge.
 */
#include "app/ui/home/home_nav.h"

#include <QBoxLayout>
#include <QPainter>
#include <QTextDocument>

#include "app/theme/vorlen_theme.h"
#include "app/ui/home/home_texts.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"

namespace vorlen {
namespace {

// The square side of every glyph the buttons draw, in the bar and in both rails.
constexpr qreal kIcon = 24;
constexpr qreal kPanelRadius = 22;
constexpr int kOuter = 12;        // the panel's distance from the window's edges
constexpr int kBottomOuter = 10;  // the bar's distance from the bottom edge

}  // namespace

// For example, text 20 wide at height 15 gives max(15, 28) = 28, while text 5 wide gives max(15,
// 13) = 15, a round pill.
qreal countPillWidth(const QString& text, const QFont& font, qreal height) {
    return std::max<qreal>(height, QFontMetricsF(font).horizontalAdvance(text) + 8);
}

void paintCountPill(QPainter& painter, const QRectF& pill, qreal radius, qreal ring,
                    const QString& text, const QFont& font, const VorlenTheme& theme) {
    // save and restore keep the pen, brush and font changes local to the pill. The ring is the
    // pen, drawn in the surface colour over the pill's edge.
    painter.save();
    painter.setPen(QPen(theme.surface, ring));
    painter.setBrush(theme.danger);
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.restore();
}

void paintBadgedIcon(QPainter& painter, const QRectF& box, const HomeBarItem& item,
                     const QColor& color, bool rightToLeft, const VorlenTheme& theme) {
    Icons::paint(painter, item.icon, box, color);
    // Zero or negative counts paint only the icon.
    if (item.badge <= 0) return;
    // badgeCount caps the text at "+99", which bounds the pill's width.
    const QString text = badgeCount(item.badge);
    const QFont font = Fonts::sans(9, 800);
    const qreal height = 15;
    const qreal width = countPillWidth(text, font, height);
    // 4 above the icon's top and 6 beyond its trailing edge.
    const qreal x = rightToLeft ? box.left() - 6 : box.right() + 6 - width;
    paintCountPill(painter, QRectF(x, box.top() - 4, width, height), 8, 1.4, text, font, theme);
}

// The animation's callback repaints on each step, so paintEvent always reads the current fade
// value. Tab-only focus keeps mouse clicks from taking focus.
HomeNavButton::HomeNavButton(Look look, QWidget* parent)
    : QAbstractButton(parent), _look(look), _selection([this] { update(); }) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void HomeNavButton::setItem(const HomeBarItem& item) {
    _item = item;
    setText(item.label);
    setAccessibleName(item.label);
    // The bar prints the full label under its icon. The compact rail shows no label and the wide
    // rail may elide it, so only the rails get the label as a tooltip, converted from plain text
    // to rich text.
    if (_look != Look::Bar) setToolTip(Qt::convertFromPlainText(item.label));
    update();
}

void HomeNavButton::setSelected(bool selected) {
    // Once the animation has started, an unchanged state is ignored. Until then every call starts
    // it, so the first call always does.
    if (selected == isChecked() && _selection.started()) return;
    setChecked(selected);
    // The bar's fade runs 200 and the rails' 180, both easing out.
    _selection.start(_look == Look::Bar ? 200 : 180, Motion::easeOut());
}

// The rail heights match the fixed heights rebuild sets (50 and 56). The bar's 58 matches the room
// setShape leaves between the bar's margins.
QSize HomeNavButton::sizeHint() const {
    switch (_look) {
        case Look::Bar:
            return {64, 58};
        case Look::CompactRail:
            return {64, 56};
        case Look::Rail:
            return {184, 50};
    }
    return {};
}

void HomeNavButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // How much of the selected look shows: runs towards the checked state.
    const qreal v = _selection.started() ? _selection.value() : 1;
    const qreal shown = isChecked() ? v : 1 - v;
    if (_look == Look::Bar) {
        paintBar(painter, theme, shown);
    } else {
        paintRail(painter, theme, shown);
    }
    // The ring is painted last, so it lies over both looks.
    if (showsFocusRing(this)) paintFocusRing(painter, rect(), 14, theme);
}

void HomeNavButton::paintBar(QPainter& painter, const VorlenTheme& theme, qreal shown) {
    // The selection fill sits 3 in from the sides and 5 from the top and bottom.
    const QRectF box = QRectF(rect()).adjusted(3, 5, -3, -5);
    if (shown > 0) painter.fillPath(roundedRect(box, 16), withOpacity(theme.gold, 0.12 * shown));
    const QColor ink = isChecked() ? theme.gold : theme.textMuted;
    QFont font = Fonts::sans(11, isChecked() ? 800 : 600);
    const QFontMetricsF metrics(font);
    const qreal labelWidth = metrics.horizontalAdvance(_item.label);
    // One icon, a gap of 2 and one label line of an 11-size font at 1.2 line height: 24 + 2 + 13.2
    // = 39.2.
    const qreal contentHeight = kIcon + 2 + 11 * 1.2;
    // The icon and label shrink together when the button is too narrow for the label.
    const qreal scale = std::min<qreal>(1, (box.width() - 4) / std::max<qreal>(labelWidth, kIcon));
    painter.save();
    // Translating to the centre before scaling keeps the shrunken content centred. The icon and
    // label rects below are laid out around the origin.
    painter.translate(box.center());
    painter.scale(scale, scale);
    const QRectF icon(-kIcon / 2, -contentHeight / 2, kIcon, kIcon);
    paintBadgedIcon(painter, icon, _item, ink, isRightToLeft(), theme);
    painter.setFont(font);
    painter.setPen(ink);
    // The label rect is centred under the icon, with one unit of slack on each side of the
    // measured width.
    painter.drawText(QRectF(-labelWidth / 2 - 1, icon.bottom() + 2, labelWidth + 2, 11 * 1.2),
                     Qt::AlignCenter, _item.label);
    painter.restore();
}

void HomeNavButton::paintRail(QPainter& painter, const VorlenTheme& theme, qreal shown) {
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (shown > 0) {
        // The fill and the 1-wide border both scale with shown: 0.12 opacity for the fill and 0.5
        // for the border at full selection.
        paintSurface(painter, rect(), 14, withOpacity(theme.gold, 0.12 * shown),
                     withOpacity(theme.gold, 0.5 * shown), 1);
    }
    const QColor ink = isChecked() ? theme.gold : theme.textSecondary;
    // The compact rail draws only the centred icon; its label reaches the user through the tooltip
    // and accessible name.
    if (_look == Look::CompactRail) {
        const QRectF icon(box.center() - QPointF(kIcon / 2, kIcon / 2), QSizeF(kIcon, kIcon));
        paintBadgedIcon(painter, icon, _item, ink, isRightToLeft(), theme);
        return;
    }
    const bool rtl = isRightToLeft();
    const qreal pad = 14;
    const qreal top = box.center().y() - kIcon / 2;
    // The icon sits 14 in from the leading edge: the right in right-to-left, the left otherwise.
    const QRectF icon(rtl ? box.right() - pad - kIcon : box.left() + pad, top, kIcon, kIcon);
    paintBadgedIcon(painter, icon, _item, ink, rtl, theme);
    const QFont font = Fonts::sans(14, isChecked() ? 800 : 600);
    // The label fills the space from 12 past the icon to 14 before the trailing edge. For example,
    // a 184-wide button left-to-right has its icon at 14.5 to 38.5, so the label starts at 50.5
    // and is 183.5 - 14 - 38.5 - 12 = 119 wide.
    const QRectF label =
        rtl ? QRectF(box.left() + pad, box.top(), icon.left() - 12 - box.left() - pad, box.height())
            : QRectF(icon.right() + 12, box.top(), box.right() - pad - icon.right() - 12,
                     box.height());
    painter.setFont(font);
    painter.setPen(ink);
    // Eliding to that width ends a long translation with an ellipsis instead of spilling past the
    // panel.
    painter.drawText(label, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                     QFontMetricsF(font).elidedText(_item.label, Qt::ElideRight, label.width()));
}

// setShape is given the default shape here. Its "first" check lets the call still apply the
// margins and height.
HomeNav::HomeNav(QWidget* parent)
    : QWidget(parent), _layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setShape(Shape::BottomBar);
}

void HomeNav::setShape(Shape shape) {
    // Before any items or buttons exist, an unchanged shape still applies, so the constructor's
    // call configures the layout.
    const bool first = _buttons.isEmpty() && _items.isEmpty();
    if (shape == _shape && !first) return;
    _shape = shape;
    if (shape == Shape::BottomBar) {
        _layout->setDirection(QBoxLayout::LeftToRight);
        _layout->setContentsMargins(kOuter + 6, 6, kOuter + 6, kBottomOuter + 6);
        _layout->setSpacing(0);
        // A fixed width of QWIDGETSIZE_MAX followed by a minimum of 0 undoes the fixed width a
        // rail left behind, so the bar's width is free.
        setFixedWidth(QWIDGETSIZE_MAX);
        setMinimumWidth(0);
        // The button's 58 plus the top margin of 6 and the bottom margin of kBottomOuter + 6 gives
        // 80, the bar's exact height.
        setFixedHeight(58 + 12 + kBottomOuter);
    } else {
        const int width = shape == Shape::Rail ? kRailWidth : kCompactRailWidth;
        _layout->setDirection(QBoxLayout::TopToBottom);
        // The rail stands 12 from the leading edge and flush with the content beside it.
        _layout->setContentsMargins(kOuter + 12, kOuter + 12, 12, kOuter + 12);
        _layout->setSpacing(6);
        // These two calls undo the bar's fixed height. The width is the rail's plus kOuter: 208 +
        // 12 = 220 for the full rail and 88 + 12 = 100 for the compact one.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(width + kOuter);
    }
    // The buttons must be recreated because each one's look is fixed at construction.
    rebuild();
}

void HomeNav::setItems(const QList<HomeBarItem>& items, int currentIndex) {
    // The count is compared before _items is overwritten.
    const bool sameCount = items.size() == _items.size();
    _items = items;
    _current = currentIndex;
    if (!sameCount) {
        rebuild();
        return;
    }
    // With the same count, the button widgets stay and only their content changes; setSelected
    // animates any change of selection.
    for (int i = 0; i < _buttons.size(); ++i) {
        _buttons[i]->setItem(_items[i]);
        _buttons[i]->setSelected(i == _current);
    }
}

void HomeNav::rebuild() {
    // The buttons are deleted first. The loop then clears the layout items that remain, such as
    // the rail's trailing stretch.
    qDeleteAll(_buttons);
    _buttons.clear();
    while (_layout->count() > 0) delete _layout->takeAt(0);
    const auto look = _shape == Shape::BottomBar ? HomeNavButton::Look::Bar
                      : _shape == Shape::Rail    ? HomeNavButton::Look::Rail
                                                 : HomeNavButton::Look::CompactRail;
    for (int i = 0; i < _items.size(); ++i) {
        auto* button = new HomeNavButton(look, this);
        button->setItem(_items[i]);
        button->setSelected(i == _current);
        // Each lambda captures its index. Any change of count rebuilds the buttons and their
        // connections, so the index always matches a live button.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            // The selection stays with the current item; the home screen decides what a tap does.
            _buttons[i]->setChecked(i == _current);
            Q_EMIT tapped(i);
        });
        if (_shape == Shape::BottomBar) {
            // Equal stretch factors share the bar's width evenly among the buttons.
            _layout->addWidget(button, 1);
        } else {
            button->setFixedHeight(_shape == Shape::Rail ? 50 : 56);
            _layout->addWidget(button);
        }
        _buttons << button;
    }
    // The stretch keeps the rail's buttons packed at the top.
    if (_shape != Shape::BottomBar) _layout->addStretch(1);
}

void HomeNav::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bar's panel is inset on both sides and at the bottom. The rail's panel is inset at top,
    // bottom and its leading side, so its trailing edge runs to the widget's edge.
    QRectF panel = rect();
    if (_shape == Shape::BottomBar) {
        panel.adjust(kOuter, 0, -kOuter, -kBottomOuter);
    } else if (isRightToLeft()) {
        panel.adjust(0, kOuter, -kOuter, -kOuter);
    } else {
        panel.adjust(kOuter, kOuter, 0, -kOuter);
    }
    // The half-unit inset puts the 1-wide outline on pixel centres.
    panel.adjust(0.5, 0.5, -0.5, -0.5);
    // The shadow is painted before the fill, so the panel covers all of it but the blurred edge.
    paintShadow(painter, panel, kPanelRadius, Shadow{theme.shadow, 18, QPointF(0, 8)});
    const QPainterPath path = roundedRect(panel, kPanelRadius);
    painter.fillPath(path, theme.surface);
    painter.strokePath(path, QPen(theme.outline, 1));
}

}  // namespace vorlen
