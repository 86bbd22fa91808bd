#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/paint.h"

class QAbstractButton;

namespace vorlen {

class OverlayLayer;

// How a dialog or bottom sheet looks and closes.
struct OverlayStyle {
    ThemeColor fill{&VorlenTheme::surface};
    qreal radius = 20;
    // A tap beside the panel closes it without a result.
    bool dismissible = true;
    // Widest panel; a sheet never takes more than this share of the height.
    qreal maxWidth = 440;
    qreal maxHeightFraction = 0.9;
    // A dialog placed under this rectangle (navigator coordinates) instead of centred, its
    // reading-end edge on the rectangle's, kept inside the window: a popup menu.
    std::optional<QRect> anchor = std::nullopt;
    // A narrower dialog than its width hint asks for takes no more than this width.
    bool fitWidth = false;
};

// The stack of routes of the one window: pages fill it (a page that comes replaces the one
// that leaves at once, as desktop windows change pages), dialogs and bottom sheets are overlays
// above the page under them. Every push gives
// an awaitable result that completes when its route closes: the value it was closed with, or an
// empty QVariant when it was dismissed.
class Navigator : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Page, Dialog, Sheet };

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator of the window `widget` is in; throws without one.
    static Navigator& of(const QWidget* widget);

    // Replaces every route by `page`, the first route (it cannot be popped).
    void setRoot(QWidget* page);

    // Shows a page (or an overlay) and completes when it closes. The navigator owns the
    // widget from here and deletes it once closed. Dropping the task leaves the route open.
    QCoro::Task<QVariant> push(QWidget* page);
    QCoro::Task<QVariant> showDialog(QWidget* panel, OverlayStyle style = {});
    QCoro::Task<QVariant> showSheet(QWidget* panel, OverlayStyle style = sheetStyle());
    static OverlayStyle sheetStyle();

    // Closes the top route with `result`, unless it is the first.
    void pop(QVariant result = {});
    // Closes the route showing `content` (and every route above it) with `result`.
    void close(QWidget* content, QVariant result = {});
    // Pops the top route if it may be popped: not the first route, not a screen that declines,
    // and not a dialog or sheet that only its own buttons close. Returns whether it popped.
    bool maybePop(QVariant result = {});
    // Closes every route above the first, dialogs and sheets included, without results.
    void popUntilFirst();

    bool canPop() const { return _routes.size() > 1; }
    int depth() const { return int(_routes.size()); }
    Kind topKind() const;
    QWidget* top() const;

Q_SIGNALS:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Result;
    struct Route;
    struct Awaiter;

    std::shared_ptr<Result> open(QWidget* content, Kind kind, const OverlayStyle& style);
    QCoro::Task<QVariant> await(std::shared_ptr<Result> result);
    // Removes the routes from index `from` up, finishing each with `result` (the top first).
    void closeFrom(size_t from, const QVariant& result);
    // Shows the top page and the overlays above it, and focuses the top route; `focusBack`
    // (what had the focus under a closed overlay) gets it again when it is still shown there.
    void arrange(QWidget* focusBack = nullptr);

    std::vector<std::unique_ptr<Route>> _routes;
};

// Makes a click on `button` close `overlay` (a dialog or sheet shown by the navigator) with
// `result`.
void closeOnClick(QAbstractButton* button, QWidget* overlay, QVariant result = {});

}  // namespace vorlen
