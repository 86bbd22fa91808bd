#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <optional>

#include "app/core/scheduler.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vorlen {

class ElidedLabel;
class IconButton;
class Spinner;

// One row of a list: an optional leading widget (an avatar), a title and a subtitle cut with
// an ellipsis, and trailing widgets (buttons, pills). A click, Space or Enter emits clicked();
// a right click, a long press (kLongPressMs) or the Menu key emits menuRequested().
class ListRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qint64 kLongPressMs = 500;

    explicit ListRow(QWidget* parent = nullptr);

    void setLeading(QWidget* widget);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void addTrailing(QWidget* widget);
    QString title() const;
    // The subtitle's label, for rows that align or colour it their own way.
    ElidedLabel* subtitleLabel() const { return _subtitle; }
    // Drops a press in progress: the list began scrolling under it.
    void cancelPress();

    QSize sizeHint() const override;

Q_SIGNALS:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* _leadingSlot;
    ElidedLabel* _title;
    ElidedLabel* _subtitle;
    QHBoxLayout* _trailing;
    TimerHandle _longPress;
    bool _longPressed = false;
};

// A scrolling column of rows and section headers. It scrolls with the wheel, the keys and by
// dragging with the mouse; pulled down past kPullToRefresh from the top (or by its refresh
// button) it asks for a refresh and shows a spinner until setRefreshing(false). It scrolls even
// when its rows are short, so the pull always works.
class ListView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kPullToRefresh = 72;
    static constexpr int kDragThreshold = 8;

    explicit ListView(QWidget* parent = nullptr);

    // At most kBatch items are made at once, as the list nears their place.
    static constexpr int kBatch = 40;

    // Removes every row and header.
    void clear();
    // The room around the items and between them (16, 8, 16, 16 and 8 unless set).
    void setColumnMargins(const QMargins& margins, int spacing);
    // A section header: its title, then a count in Latin digits, left to right.
    void addHeader(const QString& title, std::optional<int> count = std::nullopt);
    static QWidget* makeHeader(const QString& title, std::optional<int> count = std::nullopt);
    ListRow* addRow();
    // Any other widget as a full-width item.
    void addItem(QWidget* widget);
    // `count` items after those added, made as the list scrolls towards them: `make(i)` builds
    // the i-th. What is made covers the view and as much again below it; a list of any length
    // costs what is shown. What comes into view is made at once, up to `batch` items (fewer
    // than kBatch for items that each cost much), shown and laid out in one go; the look-ahead
    // below it comes one item per turn of the event loop, so that the window paints and answers
    // in between. `make` must stay valid until clear() (copy what it reads into it). Once after
    // each clear().
    void addItemsAsShown(qsizetype count, std::function<QWidget*(qsizetype)> make,
                         int batch = kBatch);
    int itemCount() const;
    // Puts `now` in the place of the item `old`, which is deleted; the items around keep their
    // widgets and their measures. A focus inside `old` moves to the like control of `now` (the
    // same class and name), else to its first control that takes the focus, with its ring as it
    // was; with none, it waits on the window for the item that replaces `now`.
    void replaceItem(QWidget* old, QWidget* now);
    // How many of the items added as shown are not made yet.
    qsizetype itemsToMake() const { return _toMake - _made; }

    void setRefreshable(bool on) { _refreshable = on; }
    void setRefreshing(bool on);
    bool refreshing() const { return _refreshing; }
    // Asks for a refresh as the gesture does (ignored while one runs).
    void requestRefresh();
    // A refresh button for the screen's top bar, tied to this list.
    IconButton* makeRefreshButton();
    // How far the list is pulled past its top, 0 when not pulled.
    qreal pull() const { return _pull; }

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Mouse dragging: every widget of the list reports its mouse events here.
    void watch(QWidget* widget);
    void placeIndicator();
    void makeShown();
    // The viewport's height, at least a pixel before the list is laid out.
    int viewHeight() const;
    // The column's height as its shown items are laid out at the view's width.
    int madeHeight() const;
    // The height `item` takes in the column at the view's width, shown or not.
    int heightOf(const QWidget* item) const;
    // Whether what is made falls short of the view and as much again below it.
    bool shortOfLookAhead() const;
    // Makes items while the column is shorter than `height`, at most `most` of them.
    void makeUntil(int height, int most);
    // Makes the next item below the view in a later turn, while the view wants one.
    void lookAhead();

    // Where the focus stands in an item: the control's name and class, and which of the item's
    // controls of that name and class it is.
    struct FocusPlace {
        QString name;
        const QMetaObject* type = nullptr;
        qsizetype nth = 0;
    };
    // Where the focus is in `item`, or was when it waits for the item's replacement.
    std::optional<FocusPlace> focusPlaceIn(QWidget* item) const;
    // `item` and its widgets of that name and class, in order.
    static QList<QWidget*> likeIn(QWidget* item, const QString& name, const QMetaObject* type);
    // Moves a focus inside `old` into `now`, which takes its place.
    void handFocus(QWidget* old, QWidget* now);

    QWidget* _column;
    QVBoxLayout* _layout;
    Spinner* _indicator;
    bool _refreshable = true;
    bool _refreshing = false;
    std::optional<QPoint> _pressAt;
    int _pressScroll = 0;
    bool _dragging = false;
    qreal _pull = 0;
    // Items made as shown: how many, how many made, and what makes them.
    std::function<QWidget*(qsizetype)> _make;
    qsizetype _toMake = 0;
    qsizetype _made = 0;
    int _batch = kBatch;
    TimerHandle _lookingAhead;
    // An item that owes the focus to the one that replaces it.
    struct OwedFocus {
        QPointer<QWidget> item;
        FocusPlace place;
    };
    std::optional<OwedFocus> _owedFocus;
};

}  // namespace vorlen
