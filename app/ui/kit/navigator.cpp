#include "app/ui/kit/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <stdexcept>

#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/overlay_layer.h"
#include "app/ui/kit/scope.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/stage.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

// What a route's awaiter receives: done once, with a value or empty.
struct Navigator::Result {
    bool done = false;
    QVariant value;
    std::coroutine_handle<> waiter;

    void finish(const QVariant& result) {
        if (done) return;
        done = true;
        value = result;
        if (auto handle = std::exchange(waiter, {})) handle.resume();
    }
};

struct Navigator::Route {
    Kind kind;
    QPointer<QWidget> content;
    QPointer<OverlayLayer> layer;  // dialogs and sheets only
    // What had the focus under a dialog or sheet when it opened: it gets it back when it closes.
    QPointer<QWidget> focusUnder;
    std::shared_ptr<Result> result = std::make_shared<Result>();

    QWidget* widget() const { return layer ? static_cast<QWidget*>(layer) : content.data(); }
};

struct Navigator::Awaiter {
    std::shared_ptr<Result> result;
    bool await_ready() const noexcept { return result->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { result->waiter = handle; }
    QVariant await_resume() const { return result->value; }
};

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    Stage::mark(this);
    // It takes the keys no route takes (Escape), but it is no stop for Tab: it shows nothing.
    setFocusPolicy(Qt::ClickFocus);
    // Nothing under an open dialog or sheet takes the focus, however it asks (Tab inside a
    // painted control, a page that focuses itself when it shows): the overlay takes it back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        OverlayLayer* layer = _routes.empty() ? nullptr : _routes.back()->layer.data();
        if (!layer || !now || now == layer || !isAncestorOf(now) || layer->isAncestorOf(now)) {
            return;
        }
        if (old && layer->isAncestorOf(old) && old->isVisible()) {
            old->setFocus(Qt::OtherFocusReason);
        } else {
            layer->takeFocus();
        }
    });
}

Navigator::~Navigator() {
    // Nobody is left waiting for ever; waiters check that their screen still exists.
    auto routes = std::move(_routes);
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) (*it)->result->finish({});
}

Navigator& Navigator::of(const QWidget* widget) {
    if (const AppScope* scope = AppScope::maybeOf(widget); scope && scope->navigator) {
        return *scope->navigator;
    }
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return *navigator;
    }
    throw std::logic_error("no Navigator above this widget");
}

void Navigator::setRoot(QWidget* page) {
    closeFrom(0, {});
    open(page, Kind::Page, {});
}

std::shared_ptr<Navigator::Result> Navigator::open(QWidget* content, Kind kind,
                                                   const OverlayStyle& style) {
    auto route = std::make_unique<Route>();
    route->kind = kind;
    route->content = content;
    if (kind == Kind::Page) {
        content->setParent(this);
    } else {
        if (QWidget* focused = window()->focusWidget(); focused && isAncestorOf(focused)) {
            route->focusUnder = focused;
        }
        Route* raw = route.get();
        route->layer = new OverlayLayer(
            content, kind == Kind::Sheet, style,
            [this, raw] {
                for (size_t i = 0; i < _routes.size(); ++i) {
                    if (_routes[i].get() == raw) return closeFrom(i, {});
                }
            },
            this);
    }
    auto result = route->result;
    _routes.push_back(std::move(route));
    arrange();
    Q_EMIT stackChanged();
    return result;
}

QCoro::Task<QVariant> Navigator::await(std::shared_ptr<Result> result) {
    // A named awaiter: GCC 12 destroys a temporary one in a co_await twice.
    Awaiter awaiter{result};
    QVariant value = co_await awaiter;
    co_return value;
}

QCoro::Task<QVariant> Navigator::push(QWidget* page) {
    return await(open(page, Kind::Page, {}));
}

QCoro::Task<QVariant> Navigator::showDialog(QWidget* panel, OverlayStyle style) {
    return await(open(panel, Kind::Dialog, style));
}

QCoro::Task<QVariant> Navigator::showSheet(QWidget* panel, OverlayStyle style) {
    return await(open(panel, Kind::Sheet, style));
}

OverlayStyle Navigator::sheetStyle() {
    OverlayStyle style;
    style.fill = &VorlenTheme::backgroundBottom;
    style.maxWidth = 640;
    return style;
}

void Navigator::pop(QVariant result) {
    if (canPop()) closeFrom(_routes.size() - 1, result);
}

void Navigator::close(QWidget* content, QVariant result) {
    for (size_t i = 1; i < _routes.size(); ++i) {
        if (_routes[i]->content == content) return closeFrom(i, result);
    }
}

bool Navigator::maybePop(QVariant result) {
    if (!canPop()) return false;
    const Route& top = *_routes.back();
    if (top.layer && !top.layer->dismissible()) return false;
    if (auto* screen = qobject_cast<Screen*>(top.content.data())) {
        if (!screen->mayPop()) return false;
    }
    pop(std::move(result));
    return true;
}

void Navigator::popUntilFirst() {
    if (canPop()) closeFrom(1, {});
}

Navigator::Kind Navigator::topKind() const {
    return _routes.empty() ? Kind::Page : _routes.back()->kind;
}

QWidget* Navigator::top() const {
    return _routes.empty() ? nullptr : _routes.back()->content;
}

void Navigator::closeFrom(size_t from, const QVariant& result) {
    if (from >= _routes.size()) return;
    std::vector<std::unique_ptr<Route>> closed(std::make_move_iterator(_routes.begin() + from),
                                               std::make_move_iterator(_routes.end()));
    _routes.erase(_routes.begin() + from, _routes.end());
    const QPointer<QWidget> focusUnder = closed.front()->focusUnder;
    for (const auto& route : closed) {
        StillShown::markClosed(route->content);
        if (auto* screen = qobject_cast<Screen*>(route->content.data())) screen->leave();
        if (QWidget* widget = route->widget()) {
            parkFocusOutOf(widget);
            widget->hide();
            // Later: the closing click may still be running inside it.
            widget->deleteLater();
        }
    }
    arrange(focusUnder);
    Q_EMIT stackChanged();
    // Waiters run last, on a consistent stack, the top one first; only the route that was
    // asked to close gets the result, the routes above it are dismissed.
    for (size_t i = closed.size(); i-- > 0;)
        closed[i]->result->finish(i == 0 ? result : QVariant());
}

void Navigator::arrange(QWidget* focusBack) {
    // The top page and the overlays above it are shown; everything under that page is hidden.
    size_t topPage = 0;
    for (size_t i = 0; i < _routes.size(); ++i) {
        if (_routes[i]->kind == Kind::Page) topPage = i;
    }
    for (size_t i = 0; i < _routes.size(); ++i) {
        QWidget* widget = _routes[i]->widget();
        if (!widget) continue;
        widget->setGeometry(rect());
        if (i < topPage) parkFocusOutOf(widget);
        widget->setVisible(i >= topPage);
        if (i >= topPage) widget->raise();
    }
    // A closed dialog or sheet gives the focus back where it was, when that is still there.
    QWidget* shown = _routes.empty() ? nullptr : _routes.back()->widget();
    if (focusBack && shown && shown->isAncestorOf(focusBack) && focusBack->isVisible() &&
        focusBack->isEnabled()) {
        focusBack->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Keys (Escape) reach the top route, or the navigator when the route takes no focus. A
    // dialog or sheet keeps the keyboard inside itself.
    if (!_routes.empty() && _routes.back()->layer) return _routes.back()->layer->takeFocus();
    QWidget* top = _routes.empty() ? nullptr : _routes.back()->content.data();
    // A page that starts with the keyboard in a field names it as its focus proxy.
    if (top && (top->focusPolicy() != Qt::NoFocus || top->focusProxy())) {
        top->setFocus();
    } else {
        setFocus();
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    for (const auto& route : _routes) {
        if (QWidget* widget = route->widget()) widget->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

bool Navigator::focusNextPrevChild(bool next) {
    // Tab from anywhere in the window stays inside an open dialog or sheet.
    if (!_routes.empty() && _routes.back()->layer) {
        return _routes.back()->layer->focusNextPrevChild(next);
    }
    return QWidget::focusNextPrevChild(next);
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        maybePop();
        event->accept();
        return;
    }
    // Enter presses the focused button of a page that the keyboard chose, as Space does
    // (dialogs and sheets take it before it comes here); not one a click left focused.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        if (button && isAncestorOf(button) && showsFocusRing(button) && pressable(button)) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void closeOnClick(QAbstractButton* button, QWidget* overlay, QVariant result) {
    QObject::connect(button, &QAbstractButton::clicked, overlay,
                     [overlay, result] { Navigator::of(overlay).close(overlay, result); });
}

}  // namespace vorlen
