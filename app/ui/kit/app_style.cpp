#include "app/ui/kit/app_style.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/build_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/theme_follow.h"

namespace vorlen {

namespace {

constexpr int kScrollBarExtent = 10;
constexpr int kScrollBarHandle = 6;
constexpr int kScrollBarHandleMin = 32;
// Between a push button's icon and its label, as Qt's size of the button counts it.
constexpr int kButtonIconGap = 4;

// A push button's icon and label as one group centred in `button.rect`, the icon at the reading
// start; a label too long for the room left is cut with an ellipsis. Fusion drew the label of a
// right-to-left button past its left edge.
void drawIconAndLabel(const QStyle& style, const QStyleOptionButton& button, QPainter* painter,
                      const QWidget* widget) {
    const QRect box = button.rect;
    const bool enabled = button.state & QStyle::State_Enabled;
    QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    if (enabled && (button.state & QStyle::State_HasFocus)) mode = QIcon::Active;
    const QPixmap pixmap =
        button.icon.pixmap(button.iconSize, painter->device()->devicePixelRatioF(), mode,
                           button.state & QStyle::State_On ? QIcon::On : QIcon::Off);
    const QSize icon = pixmap.deviceIndependentSize().toSize();
    const QFontMetrics metrics(painter->font());
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style.styleHint(QStyle::SH_UnderlineShortcut, &button, widget))
        flags |= Qt::TextHideMnemonic;
    QString label = button.text;
    int labelWidth = metrics.size(Qt::TextShowMnemonic, label).width();
    const int room = std::max(0, box.width() - icon.width() - kButtonIconGap);
    if (labelWidth > room) {
        label = metrics.elidedText(label.remove(u'&'), Qt::ElideRight, room);
        labelWidth = metrics.horizontalAdvance(label);
    }
    const int left = box.left() + (box.width() - icon.width() - kButtonIconGap - labelWidth) / 2;
    const QRect iconAt(left, box.top() + (box.height() - icon.height()) / 2, icon.width(),
                       icon.height());
    const QRect labelAt(iconAt.right() + 1 + kButtonIconGap, box.top(), labelWidth, box.height());
    style.drawItemPixmap(painter, QStyle::visualRect(button.direction, box, iconAt),
                         Qt::AlignCenter, pixmap);
    style.drawItemText(painter, QStyle::visualRect(button.direction, box, labelAt), flags,
                       button.palette, enabled, label, QPalette::ButtonText);
}

// Fusion, with password fields masked by the bullet "•" (the platform's mask is a larger dot),
// scroll bars drawn in the palette of the screens (a slim rounded handle on nothing, with no
// arrow buttons) and push buttons' icons and labels laid out in the reading direction.
class AppStyle : public QProxyStyle {
public:
    AppStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return u'•';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return kScrollBarExtent;
        if (metric == PM_ScrollBarSliderMin) return kScrollBarHandleMin;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == CE_PushButtonLabel && button && !button->icon.isNull() &&
            !button->text.isEmpty() && !(button->features & QStyleOptionButton::HasMenu)) {
            return drawIconAndLabel(*this, *button, painter, widget);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    using QProxyStyle::polish;
    void polish(QWidget* widget) override {
        // A scrolling page is no stop of its own for Tab: the controls in it are, and it
        // scrolls to the one that takes the focus.
        if (qobject_cast<QScrollArea*>(widget)) widget->setFocusPolicy(Qt::NoFocus);
        QProxyStyle::polish(widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const bool vertical = bar->orientation == Qt::Vertical;
        const QRect area = bar->rect;
        const int length = vertical ? area.height() : area.width();
        const int range = bar->maximum - bar->minimum;
        int handle = length;
        if (range > 0) {
            const qint64 share = qint64(length) * bar->pageStep / (qint64(range) + bar->pageStep);
            handle =
                std::clamp(static_cast<int>(share), std::min(kScrollBarHandleMin, length), length);
        }
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - handle, bar->upsideDown);
        const auto span = [&](int from, int size) {
            return vertical ? QRect(area.left(), area.top() + from, area.width(), size)
                            : QRect(area.left() + from, area.top(), size, area.height());
        };
        QRect rect;
        switch (part) {
            case SC_ScrollBarGroove:
                rect = area;
                break;
            case SC_ScrollBarSlider:
                rect = span(start, handle);
                break;
            case SC_ScrollBarSubPage:
                rect = span(0, start);
                break;
            case SC_ScrollBarAddPage:
                rect = span(start + handle, length - start - handle);
                break;
            default:  // no arrow buttons, no first and last buttons
                return {};
        }
        return visualRect(bar->direction, area, rect);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar) {
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
        if (bar->maximum <= bar->minimum) return;
        const VorlenTheme& theme = VorlenTheme::of(widget);
        const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
        const bool vertical = bar->orientation == Qt::Vertical;
        const qreal inset = (kScrollBarExtent - kScrollBarHandle) / 2.0;
        const QRectF handle =
            QRectF(slider).adjusted(vertical ? inset : 2, vertical ? 2 : inset,
                                    vertical ? -inset : -2, vertical ? -2 : -inset);
        const bool active = (bar->activeSubControls & SC_ScrollBarSlider) &&
                            (bar->state & (State_MouseOver | State_Sunken));
        QColor ink = active ? theme.textSecondary : theme.textMuted;
        ink.setAlphaF(active ? 0.8f : 0.55f);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        const qreal radius = kScrollBarHandle / 2.0;
        painter->drawRoundedRect(handle, radius, radius);
        painter->restore();
    }
};

// Qt marks a window once the keyboard moves its focus (Tab, Backtab, a shortcut) and never
// unmarks it: every button a click focused after that showed a ring, and Enter pressed it again.
// A press of the pointer, or a focus the pointer gave, ends the mark; a focus given for Tab,
// Backtab or a shortcut sets it again.
class PointerEndsKeyboardFocus final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        bool keyboard = false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::TouchBegin:
                break;
            case QEvent::FocusIn:
                switch (static_cast<QFocusEvent*>(event)->reason()) {
                    case Qt::MouseFocusReason:
                        break;
                    case Qt::TabFocusReason:
                    case Qt::BacktabFocusReason:
                    case Qt::ShortcutFocusReason:
                        keyboard = true;
                        break;
                    default:
                        return false;
                }
                break;
            default:
                return false;
        }
        if (!watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->testAttribute(Qt::WA_KeyboardFocusChange) == keyboard) return false;
        window->setAttribute(Qt::WA_KeyboardFocusChange, keyboard);
        if (QWidget* focused = window->focusWidget()) focused->update();
        return false;
    }
};

void setAppPalette(const VorlenTheme& theme) {
    const QPalette palette = buildTheme(theme);
    QApplication::setPalette(palette);
    // Tooltips keep a palette of their own, the platform's unless set.
    QToolTip::setPalette(palette);
}

}  // namespace

QStyle* makeAppStyle() {
    return new AppStyle;
}

void applyAppStyle() {
    QApplication::setStyle(makeAppStyle());
    const QString watch = QStringLiteral("vorlen.pointerEndsKeyboardFocus");
    if (!qApp->findChild<QObject*>(watch, Qt::FindDirectChildrenOnly)) {
        auto* filter = new PointerEndsKeyboardFocus(qApp);
        filter->setObjectName(watch);
        qApp->installEventFilter(filter);
    }
    setAppPalette(VorlenTheme::classicCasino());
    Fonts::registerAll();
}

void followAppPalette(QWidget* host) {
    followTheme(host, &setAppPalette);
}

}  // namespace vorlen
