/*
 * Single-choice controls. Choices builds one private ChoiceButton per option into a box layout and
 * a QButtonGroup whose ids equal the option indexes, watches each option for arrow keys, and turns
 * the group's toggles into selectedChanged. ChoiceButton paints chips, tabs or radio rows, with
 * the chosen option's gold shifted until it reads on both the surface and its own tint. Switch is
 * a checkable button whose knob slides over a short animation after a user toggle but jumps when
 * the value is set from code. setTexts and setSelected act only on options that already exist, so
 * setOptions comes first.
 */
#include "app/ui/kit/choices.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>

#include "app/ui/kit/contrast.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

namespace {

// Length of the switch knob's slide after a user toggle.
constexpr qint64 kSlideMs = 160;
// The least contrast of the chosen option's gold with the surface under it.
constexpr double kAccentContrast = 3.5;

// One option of a Choices group, painted in its look.
class ChoiceButton : public QAbstractButton {
public:
    ChoiceButton(Choices::Look look, const QString& text) : _look(look) {
        setText(text);
        setCheckable(true);
        // Auto-exclusivity mirrors the exclusive group the options are also added to, so checking
        // one unchecks the others.
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFont(Fonts::sans(look == Choices::Look::Radio ? 15 : 14, 700));
        setAccessibleName(text);
        // Chips keep their natural width and are packed to the start by a stretch; tabs and radio
        // rows expand to share the row or column.
        setSizePolicy(look == Choices::Look::Chips ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                      QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const int text = fontMetrics().horizontalAdvance(this->text());
        switch (_look) {
            case Choices::Look::Chips:
                // Example for a label 60 wide: chips 92 by 36, tabs 84 by 44, radio rows 116 by
                // 48.
                return {text + 32, 36};
            case Choices::Look::Tabs:
                return {text + 24, 44};
            case Choices::Look::Radio:
                return {text + 56, 48};
        }
        // Reached only for a value outside the enum.
        return {};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts 1-wide outlines on pixel centres so they stay crisp.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool on = isChecked();
        // Disabled options dimmed but still readable; the chosen one in gold, dark enough to
        // read on a light palette and on the chip's own tint.
        const QColor muted = isEnabled()
                                 ? theme.textSecondary
                                 : legibleOn(theme.textMuted, theme.surface, kDisabledContrast);
        // Gold at 18% flattened onto the surface gives an opaque colour that the accent's contrast
        // can be measured against.
        const QColor tint = composite(withOpacity(theme.gold, 0.18), theme.surface);
        // The accent is shifted against the tint, the darker of its two grounds on a light
        // palette, so it also reads on the plain surface used by tabs and radio rows.
        const QColor accent = isEnabled() ? legibleOn(theme.gold, tint, kAccentContrast) : muted;
        painter.setFont(font());
        switch (_look) {
            case Choices::Look::Chips: {
                // A radius of half the height makes a pill whatever the chip's width.
                const QPainterPath path = roundedRect(box, box.height() / 2);
                painter.fillPath(path, on && isEnabled() ? tint : theme.surface);
                painter.setPen(QPen(on ? accent : theme.outlineStrong, on ? 1.4 : 1));
                painter.drawPath(path);
                painter.setPen(on ? accent : muted);
                painter.drawText(box, Qt::AlignCenter, text());
                if (showsFocusRing(this)) paintFocusRing(painter, box, box.height() / 2, theme);
                break;
            }
            case Choices::Look::Tabs: {
                painter.setPen(on ? accent : muted);
                painter.drawText(box, Qt::AlignCenter, text());
                if (on)
                    painter.fillRect(QRectF(box.left(), box.bottom() - 3, box.width(), 3), accent);
                if (showsFocusRing(this)) paintFocusRing(painter, box, 8, theme);
                break;
            }
            case Choices::Look::Radio: {
                if (isDown() || underMouse())
                    painter.fillPath(roundedRect(box, 12), withOpacity(theme.gold, 0.08));
                const qreal mark = 22;
                const bool rtl = isRightToLeft();
                // The radio mark sits 12 in from the reading-start edge; the label leaves 24 plus
                // the mark on that side and 12 on the other.
                const QRectF glyph(rtl ? box.right() - 12 - mark : box.left() + 12,
                                   box.center().y() - mark / 2, mark, mark);
                Icons::paint(painter, on ? Icon::radioChecked : Icon::radioUnchecked, glyph,
                             on ? accent : muted);
                const QRectF label =
                    rtl ? box.adjusted(12, 0, -(24 + mark), 0) : box.adjusted(24 + mark, 0, -12, 0);
                painter.setPen(isEnabled() ? theme.textPrimary : muted);
                painter.drawText(
                    label,
                    int(Qt::AlignVCenter | Qt::AlignAbsolute |
                        (rtl ? Qt::AlignRight : Qt::AlignLeft)),
                    fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width())));
                if (showsFocusRing(this)) paintFocusRing(painter, box, 12, theme);
                break;
            }
        }
    }

private:
    Choices::Look _look;
};

}  // namespace

// Each tick of the slide repaints; paintEvent reads the animation's value for the knob position.
Switch::Switch(QWidget* parent) : QAbstractButton(parent), _slide([this] { update(); }) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Switch::sizeHint() const {
    return {52, 32};
}

void Switch::checkStateSet() {
    // Set by the screen (sync): no slide, the knob is where the value says.
    _slide.stop();
    update();
}

void Switch::nextCheckState() {
    // The state before the toggle sets the slide's direction in paintEvent.
    _from = isChecked();
    QAbstractButton::nextCheckState();
    _slide.start(kSlideMs);
}

void Switch::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    // on runs 0 to 1 when turning on and 1 to 0 when turning off; at rest it is simply the checked
    // state.
    const qreal on = _slide.running() ? (_from ? 1 - _slide.value() : _slide.value())
                                      : (isChecked() ? 1.0 : 0.0);
    const QPainterPath path = roundedRect(track, track.height() / 2);
    const qreal knob = track.height() - 6;
    const qreal travel = track.width() - knob - 6;
    // At the 52 by 32 hint the track is 48 by 24, the knob 18 and the travel 24, so the knob's
    // left moves from 3 to 27; right-to-left mirrors it.
    const qreal offset = 3 + travel * (isRightToLeft() ? 1 - on : on);
    const QRectF disc(track.left() + offset, track.top() + 3, knob, knob);
    // Disabled: greyed, a hollow track when off and a grey one when on, the knob still plain
    // to see on pages and panels alike.
    const bool enabled = isEnabled();
    const QColor onFill =
        enabled ? theme.gold : legibleOn(theme.textMuted, theme.onGold, kDisabledContrast);
    const QColor offKnob =
        enabled ? theme.textSecondary
                : legibleOn(legibleOn(theme.textMuted, theme.surface, kDisabledContrast),
                            theme.background, kDisabledContrast);
    if (enabled) painter.fillPath(path, theme.surfaceHigh);
    // The on fill fades in with the slide; its opacity is the knob's progress.
    painter.fillPath(path, withOpacity(onFill, on));
    // Border and knob colour switch at the halfway point of the slide.
    painter.setPen(QPen(on > 0.5 ? onFill : theme.outlineStrong, 1));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on > 0.5 ? theme.onGold : offKnob);
    painter.drawEllipse(disc);
    if (showsFocusRing(this)) paintFocusRing(painter, QRectF(rect()), height() / 2.0, theme);
}

Choices::Choices(Look look, QWidget* parent)
    : QWidget(parent),
      _look(look),
      _layout(new QBoxLayout(
          look == Look::Radio ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)),
      _group(new QButtonGroup(this)) {
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(look == Look::Chips ? 8 : 0);
    connect(_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // idToggled fires for the option turned off as well as the one turned on; reacting only to
        // the latter gives one signal per change.
        if (on) Q_EMIT selectedChanged(id);
    });
}

void Choices::setOptions(const QStringList& options) {
    for (QAbstractButton* button : _group->buttons()) {
        _group->removeButton(button);
        // Deleting the removed options also ends their event filtering on this widget.
        delete button;
    }
    while (_layout->count() > 0) delete _layout->takeAt(0);
    for (int i = 0; i < options.size(); ++i) {
        auto* button = new ChoiceButton(_look, options[i]);
        button->installEventFilter(this);
        // The id is the index in options, which selected(), option() and the arrow keys rely on.
        _group->addButton(button, i);
        _layout->addWidget(button);
    }
    if (_look == Look::Chips) _layout->addStretch(1);
    if (!options.isEmpty()) {
        // The first option is checked with the group's signals blocked, so replacing the options
        // emits no selectedChanged. An empty list leaves nothing checked and selected() returns
        // -1.
        const QSignalBlocker quiet(_group);
        _group->button(0)->setChecked(true);
    }
}

bool Choices::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Only key presses on the option buttons are handled here; everything else goes on to the
    // default handling.
    if (!button || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // The arrows move the choice to the neighbour on that side of the screen.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Left and right swap in right-to-left rows; a radio column has no horizontal order, so its
    // arrows are not swapped.
    const bool rtl = isRightToLeft() && _look != Look::Radio;
    int by = 0;
    if (key == Qt::Key_Up || key == Qt::Key_Down) by = key == Qt::Key_Down ? 1 : -1;
    // Example: on right-to-left tabs with option 2 focused, Left moves to option 3.
    if (key == Qt::Key_Left || key == Qt::Key_Right) by = (key == Qt::Key_Right) != rtl ? 1 : -1;
    if (by == 0) return QWidget::eventFilter(watched, event);
    const int to = _group->id(button) + by;
    // Only the immediate neighbour is tried; a missing or disabled one leaves the choice
    // unchanged. Checking it emits selectedChanged through the group.
    if (QAbstractButton* next = option(to); next && next->isEnabled()) {
        next->setFocus(Qt::TabFocusReason);
        next->setChecked(true);
    }
    // The arrow is consumed even when nothing moved, so it does not reach the button or the
    // parent.
    return true;
}

void Choices::setTexts(const QStringList& texts) {
    // Stops at the shorter of the two lists; extra texts are ignored and options without a text
    // keep their old one.
    for (int i = 0; i < texts.size() && i < count(); ++i) {
        option(i)->setText(texts[i]);
        option(i)->setAccessibleName(texts[i]);
        // Size hints depend on the text, so the layout is told to recompute them.
        option(i)->updateGeometry();
    }
}

void Choices::setSelected(int index) {
    // An index with no option, or the option already checked, does nothing and emits no signal.
    if (QAbstractButton* button = option(index); button && !button->isChecked()) {
        button->setChecked(true);
    }
}

int Choices::selected() const {
    return _group->checkedId();
}

int Choices::count() const {
    return int(_group->buttons().size());
}

QAbstractButton* Choices::option(int index) const {
    return _group->button(index);
}

}  // namespace vorlen
