#include "app/ui/kit/list_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/surface.h"
#include "app/ui/kit/theme_follow.h"

namespace vorlen {

namespace {

constexpr int kIndicatorSize = 36;
// A pull moves the indicator half as far as the finger, up to twice the trigger distance.
constexpr qreal kPullResistance = 0.5;

// The column of items. A scroll area keeps its widget at least as tall as the widget's minimum
// size, which adds up the least each item takes; an item that never shrinks below its size hint
// counts that hint, and the hints of wrapped text run taller than the heights it is laid out at.
// A column of such items asks for no height of its own: the scroll area gives it its height for
// its width, so the column ends with its last item.
class ListColumn : public QWidget {
public:
    QSize minimumSizeHint() const override {
        const QSize least = QWidget::minimumSizeHint();
        return layout()->hasHeightForWidth() ? QSize(least.width(), 0) : least;
    }
};

// Whether `item` was hidden on purpose, not merely never shown.
bool hiddenOnPurpose(const QWidget* item) {
    return item->isHidden() && item->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace

ListRow::ListRow(QWidget* parent)
    : QAbstractButton(parent),
      _leadingSlot(new QWidget),
      _title(new ElidedLabel),
      _subtitle(new ElidedLabel),
      _trailing(new QHBoxLayout) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 10, 8);
    row->setSpacing(12);
    auto* leading = new QHBoxLayout(_leadingSlot);
    leading->setContentsMargins(0, 0, 0, 0);
    _leadingSlot->hide();
    row->addWidget(_leadingSlot);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title->setFont(Fonts::sans(15, 700));
    _subtitle->setFont(Fonts::sans(13, 500));
    _subtitle->setColor(&VorlenTheme::textSecondary);
    _subtitle->hide();
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    _trailing->setSpacing(6);
    row->addLayout(_trailing);
}

void ListRow::setLeading(QWidget* widget) {
    _leadingSlot->layout()->addWidget(widget);
    _leadingSlot->show();
}

void ListRow::setTitle(const QString& title) {
    _title->setText(title);
    setAccessibleName(title);
}

void ListRow::setSubtitle(const QString& subtitle) {
    _subtitle->setText(subtitle);
    _subtitle->setVisible(!subtitle.isEmpty());
}

void ListRow::addTrailing(QWidget* widget) {
    _trailing->addWidget(widget);
}

QString ListRow::title() const {
    return _title->text();
}

void ListRow::cancelPress() {
    _longPress.cancel();
    setDown(false);
}

QSize ListRow::sizeHint() const {
    return {240, qMax(56, layout()->sizeHint().height())};
}

void ListRow::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = paintSurface(painter, rect(), 14,
                                    isDown() ? theme.surfaceHigh : theme.surface, theme.outline, 1);
    if (showsFocusRing(this)) paintFocusRing(painter, box, 14, theme);
}

void ListRow::mousePressEvent(QMouseEvent* event) {
    _longPressed = false;
    if (event->button() == Qt::LeftButton) {
        _longPress = Scheduler::instance().after(kLongPressMs, [this] {
            _longPressed = true;
            setDown(false);
            Q_EMIT menuRequested();
        });
    }
    QAbstractButton::mousePressEvent(event);
}

void ListRow::mouseReleaseEvent(QMouseEvent* event) {
    _longPress.cancel();
    if (_longPressed) {
        _longPressed = false;
        return event->accept();  // the long press was the action, not a click
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void ListRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Menu) {
        Q_EMIT menuRequested();
        return event->accept();
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled() &&
        showsFocusRing(this)) {
        click();
        return event->accept();
    }
    QAbstractButton::keyPressEvent(event);
}

void ListRow::contextMenuEvent(QContextMenuEvent* event) {
    // Right click; the Menu key arrives in keyPressEvent first.
    _longPress.cancel();
    Q_EMIT menuRequested();
    event->accept();
}

ListView::ListView(QWidget* parent)
    : QScrollArea(parent),
      _column(new ListColumn),
      _layout(new QVBoxLayout(_column)),
      _indicator(new Spinner(kIndicatorSize, this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    _column->setAutoFillBackground(false);
    _layout->setContentsMargins(16, 8, 16, 16);
    _layout->setSpacing(8);
    _layout->addStretch(1);
    setWidget(_column);
    // The page's background shows through; the scroll bar takes the palette in force.
    _column->setAutoFillBackground(false);
    followTheme(this, [this](const VorlenTheme& theme) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::transparent);
        colours.setColor(QPalette::Base, Qt::transparent);
        colours.setColor(QPalette::Button, theme.surfaceHigh);
        colours.setColor(QPalette::Light, theme.surfaceHigh);
        colours.setColor(QPalette::Mid, theme.outline);
        colours.setColor(QPalette::Dark, theme.outlineStrong);
        colours.setColor(QPalette::Shadow, theme.shadow);
        setPalette(colours);
    });
    watch(viewport());
    watch(_column);
    // Scrolling, a resize and a new layout each may bring the end of what is made into view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ListView::makeShown);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &ListView::makeShown);
    _indicator->setDisc(true);
    _indicator->hide();
}

void ListView::clear() {
    while (_layout->count() > 1) {
        QLayoutItem* item = _layout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            parkFocusOutOf(widget);
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    _make = nullptr;
    _lookingAhead.cancel();
    _toMake = _made = 0;
    _owedFocus.reset();
}

void ListView::setColumnMargins(const QMargins& margins, int spacing) {
    _layout->setContentsMargins(margins);
    _layout->setSpacing(spacing);
}

void ListView::addHeader(const QString& title, std::optional<int> count) {
    addItem(makeHeader(title, count));
}

QWidget* ListView::makeHeader(const QString& title, std::optional<int> count) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 10, 4, 2);
    row->setSpacing(6);
    // Elided: a title without a blank (a name) cannot wrap, and would widen the list.
    auto* name = new ElidedLabel;
    name->setText(title);
    name->setObjectName(QStringLiteral("list.header.title"));
    name->setFont(Fonts::sans(13, 800));
    name->setColor(&VorlenTheme::textSecondary);
    row->addWidget(name);
    if (count) {
        auto* number = new PlainLabel(ltrIsolate(QString::number(*count)));
        number->setObjectName(QStringLiteral("list.header.count"));
        number->setFont(Fonts::sans(12));
        number->setColor(&VorlenTheme::textMuted);
        row->addWidget(number);
    }
    row->addStretch(1);
    return header;
}

ListRow* ListView::addRow() {
    auto* row = new ListRow;
    addItem(row);
    return row;
}

void ListView::addItem(QWidget* widget) {
    _layout->insertWidget(_layout->count() - 1, widget);
    watch(widget);
}

void ListView::addItemsAsShown(qsizetype count, std::function<QWidget*(qsizetype)> make,
                               int batch) {
    _make = std::move(make);
    _batch = batch;
    _made = 0;
    _toMake = count;
    makeShown();
}

int ListView::viewHeight() const {
    return qMax(viewport()->height(), 1);
}

int ListView::madeHeight() const {
    // Size hints of wrapped text run taller than the heights it is laid out at.
    return _layout->hasHeightForWidth() ? _column->heightForWidth(viewport()->width())
                                        : _column->sizeHint().height();
}

int ListView::heightOf(const QWidget* item) const {
    if (!item->hasHeightForWidth()) return item->sizeHint().height();
    const QMargins margins = _layout->contentsMargins();
    const int width = viewport()->width() - margins.left() - margins.right();
    return qBound(item->minimumHeight(), item->heightForWidth(width), item->maximumHeight());
}

bool ListView::shortOfLookAhead() const {
    return madeHeight() < verticalScrollBar()->value() + 2 * viewHeight();
}

void ListView::makeShown() {
    if (_made >= _toMake) return;
    makeUntil(verticalScrollBar()->value() + viewHeight(), _batch);
    if (shortOfLookAhead()) lookAhead();
}

void ListView::lookAhead() {
    if (_lookingAhead.active() || _made >= _toMake) return;
    _lookingAhead = Scheduler::instance().after(0, [this] {
        makeUntil(std::numeric_limits<int>::max(), 1);  // the next item
        if (shortOfLookAhead()) lookAhead();
    });
}

void ListView::makeUntil(int height, int most) {
    if (_made >= _toMake) return;
    int made = madeHeight();
    if (made >= height) return;
    // The items join the column hidden and are shown at once, then laid out in one pass. Added
    // to a shown column one by one, each item would queue a show of its own, and each show
    // would lay the whole column out again (a thousand rows took seconds).
    QList<QWidget*> shown;
    _layout->setEnabled(false);
    for (int count = 0; count < most && _made < _toMake && made < height; ++count) {
        QWidget* item = _make(_made++);
        if (!item) continue;
        const bool hidden = hiddenOnPurpose(item);
        item->hide();
        addItem(item);
        if (hidden) continue;
        shown.append(item);
        made += heightOf(item) + _layout->spacing();
    }
    for (QWidget* item : shown) item->show();
    _layout->setEnabled(true);
    _layout->invalidate();
    // The column takes its new height at once: laid out in its old one, the items in view would
    // be squeezed for a frame.
    QEvent resize(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &resize);
}

void ListView::replaceItem(QWidget* old, QWidget* now) {
    delete _layout->replaceWidget(old, now);
    watch(now);
    handFocus(old, now);
    old->hide();
    old->deleteLater();
}

std::optional<ListView::FocusPlace> ListView::focusPlaceIn(QWidget* item) const {
    QWidget* window = item->window();
    QWidget* focused = window->focusWidget();
    if (focused && (focused == item || item->isAncestorOf(focused))) {
        const QList<QWidget*> like = likeIn(item, focused->objectName(), focused->metaObject());
        return FocusPlace{focused->objectName(), focused->metaObject(), like.indexOf(focused)};
    }
    // Parked on the window while the item had no control to take it, and not moved since.
    if (_owedFocus && _owedFocus->item == item && (!focused || focused == window))
        return _owedFocus->place;
    return std::nullopt;
}

QList<QWidget*> ListView::likeIn(QWidget* item, const QString& name, const QMetaObject* type) {
    QList<QWidget*> like;
    const auto add = [&](QWidget* widget) {
        if (widget->objectName() == name && widget->metaObject() == type) like.append(widget);
    };
    add(item);
    for (QWidget* child : item->findChildren<QWidget*>()) add(child);
    return like;
}

void ListView::handFocus(QWidget* old, QWidget* now) {
    const std::optional<FocusPlace> place = focusPlaceIn(old);
    if (!place) return;
    // Hidden, the old item would hand the focus down the chain: to a neighbour, or round to
    // the page's back arrow, where Space leaves the page.
    if (!hiddenOnPurpose(now)) now->show();
    // The like control first, then the item and its widgets in order.
    QList<QWidget*> candidates{likeIn(now, place->name, place->type).value(place->nth), now};
    candidates += now->findChildren<QWidget*>();
    const auto target = std::find_if(candidates.begin(), candidates.end(), [](QWidget* widget) {
        return widget && widget->isEnabled() && widget->isVisible() &&
               (widget->focusPolicy() & Qt::TabFocus);
    });
    if (target != candidates.end()) {
        _owedFocus.reset();
        return focusKeepingRing(*target);
    }
    // Nothing of the new item takes it now (its buttons wait for an answer): the focus waits on
    // the window, for the item that comes in its place.
    parkFocusOutOf(old);
    _owedFocus = OwedFocus{now, *place};
}

int ListView::itemCount() const {
    return _layout->count() - 1;
}

void ListView::watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

void ListView::setRefreshing(bool on) {
    _refreshing = on;
    placeIndicator();
}

void ListView::requestRefresh() {
    if (_refreshing) return;
    setRefreshing(true);
    Q_EMIT refreshRequested();
}

IconButton* ListView::makeRefreshButton() {
    auto* button = new IconButton(Icon::refresh);
    button->setLabel(tr2(u"Actualiser", u"تحديث"));
    connect(button, &QAbstractButton::clicked, this, &ListView::requestRefresh);
    return button;
}

void ListView::placeIndicator() {
    const qreal shown = _refreshing ? kPullToRefresh : qMin<qreal>(_pull, kPullToRefresh);
    _indicator->setVisible(_refreshing || _pull > 0);
    const int y = int(shown * 0.5) - kIndicatorSize / 2 + 8;
    _indicator->move((width() - kIndicatorSize) / 2, y);
    _indicator->raise();
}

void ListView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeIndicator();
    makeShown();  // a taller view, or the first size of one laid out after its items came
}

bool ListView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                _pressAt = mouse->globalPosition().toPoint();
                _pressScroll = verticalScrollBar()->value();
                _dragging = false;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!_pressAt || !(mouse->buttons() & Qt::LeftButton)) break;
            const int dy = mouse->globalPosition().toPoint().y() - _pressAt->y();
            if (!_dragging && qAbs(dy) < kDragThreshold) break;
            if (!_dragging) {
                _dragging = true;
                // The press under the pointer becomes a scroll, not a click.
                for (QObject* o = watched; o && o != this; o = o->parent()) {
                    if (auto* row = qobject_cast<ListRow*>(o))
                        row->cancelPress();
                    else if (auto* button = qobject_cast<QAbstractButton*>(o))
                        button->setDown(false);
                }
            }
            const int target = _pressScroll - dy;
            const bool pullable = _refreshable && !_refreshing && target < 0;
            _pull = pullable ? qMin(-target * kPullResistance, 2.0 * kPullToRefresh) : 0;
            verticalScrollBar()->setValue(target);
            placeIndicator();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const bool dragged = _dragging;
            const bool pulledFarEnough = _pull >= kPullToRefresh;
            _pressAt.reset();
            _dragging = false;
            _pull = 0;
            placeIndicator();
            if (pulledFarEnough) requestRefresh();
            if (dragged) return true;  // no click at the end of a drag
            break;
        }
        default:
            break;
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace vorlen
