/*
 * Builds three pickers: a searchable list shown as a sheet, a calendar and an hour-and-minute
 * panel shown as dialogs. Each picker coroutine builds a panel, awaits the Navigator showing it,
 * and maps the QVariant the panel closes with to an optional: an invalid value gives nullopt. The
 * list closes with a row's key. The date and time dialogs close through the shared actions row,
 * whose confirm button asks its callback for the value only when clicked. Search folds case and
 * drops accents on both the query and the text before comparing.
 */
#include "app/ui/kit/pickers.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/contrast.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/kit/theme_follow.h"

namespace vorlen {

namespace {

// The least contrast of the calendar's day numbers with what they stand on.
constexpr double kDayContrast = 4.5;

// Decomposes to NFD so that accents become separate non-spacing marks, drops those marks and
// case-folds what is left; "Évora" and "EVORA" both fold to "evora".
QString folded(const QString& text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) out.append(c.toCaseFolded());
    }
    return out;
}

// The title style shared by the picker panels: size 17, weight 800, wrapping when wider than the
// panel.
PlainLabel* heading(const QString& title) {
    auto* label = new PlainLabel(title);
    label->setFont(Fonts::sans(17, 800));
    label->setWordWrap(true);
    return label;
}

// Cancel and confirm at the end of a picker panel.
QHBoxLayout* actions(QWidget* panel, const PickerText& text, std::function<QVariant()> value) {
    // The stretch pushes both buttons to the trailing end. `value` runs only when confirm is
    // clicked, so it returns what the panel holds then, not what it held when the row was built.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new TextButton(text.cancel);
    cancel->setObjectName(QStringLiteral("picker.cancel"));
    cancel->setColor(&VorlenTheme::textSecondary);
    auto* ok = new GoldButton(text.confirm);
    ok->setObjectName(QStringLiteral("picker.confirm"));
    ok->setMainAction(true);
    ok->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ok->setFixedHeight(44);
    row->addWidget(cancel);
    row->addWidget(ok);
    closeOnClick(cancel, panel);
    QObject::connect(ok, &QAbstractButton::clicked, panel,
                     [panel, value] { Navigator::of(panel).close(panel, value()); });
    return row;
}

// A month calendar whose weekday header fits its columns: where a short day name is wider than
// its column (the Arabic ones at phone width), the header shows the narrow names instead.
class MonthCalendar : public QCalendarWidget {
public:
    // The day table's viewport is watched because its width, not the calendar's, sets each column.
    // If QCalendarWidget has no inner QTableView, nothing is watched and the header keeps its
    // format.
    MonthCalendar() {
        if (auto* days = findChild<QTableView*>()) {
            days->viewport()->installEventFilter(this);
            // The style's least column width would push the seventh day out of a narrow
            // calendar; the day names shrink to fit instead.
            days->horizontalHeader()->setMinimumSectionSize(1);
        }
        // applyTheme sets the palette, the weekend colour and the arrows for the theme it is
        // given.
        followTheme(this, [this](const VorlenTheme& theme) { applyTheme(theme); });
    }

protected:
    // Only the watched viewport's resizes refit the names; the event then goes on to the base
    // class unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) fitDayNames(static_cast<QWidget*>(watched)->width());
        return QCalendarWidget::eventFilter(watched, event);
    }
    void changeEvent(QEvent* event) override {
        QCalendarWidget::changeEvent(event);
        // A new locale changes the day names and a new font changes their widths, so either can
        // change which header fits.
        if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) {
            if (auto* days = findChild<QTableView*>()) fitDayNames(days->viewport()->width());
        }
        // The base class puts its own arrows back when the direction changes.
        if (event->type() == QEvent::LayoutDirectionChange) paintArrows(VorlenTheme::of(this));
    }

private:
    void applyTheme(const VorlenTheme& theme) {
        applyEditorPalette(this, theme);
        QPalette colours = palette();
        // These roles are set after applyEditorPalette, so they override whatever it put in the
        // same roles.
        colours.setColor(QPalette::Base, theme.surface);
        colours.setColor(QPalette::AlternateBase, theme.surfaceHigh);
        colours.setColor(QPalette::Window, theme.surfaceHigh);
        colours.setColor(QPalette::WindowText, theme.textPrimary);
        colours.setColor(QPalette::Button, theme.surfaceHigh);
        colours.setColor(QPalette::ButtonText, theme.textPrimary);
        // The month bar and the chosen day in a gold their text reads on; weekends in the
        // palette's red, not the style's, readable on the palette's surface.
        colours.setColor(QPalette::Highlight, legibleOn(theme.gold, theme.onGold, kDayContrast));
        colours.setColor(QPalette::HighlightedText, theme.onGold);
        setPalette(colours);
        QTextCharFormat weekend;
        weekend.setForeground(legibleOn(theme.danger, theme.surface, kDayContrast));
        // Only Saturday and Sunday get this format; the other days keep the calendar's own.
        for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
            setWeekdayTextFormat(day, weekend);
        paintArrows(theme);
    }

    // The month arrows in the bar's ink, pointing outwards on either side.
    void paintArrows(const VorlenTheme& theme) {
        // The chevrons swap with the direction, so the previous-month arrow, which stands on the
        // right in a right-to-left layout, still points outwards.
        const bool rtl = isRightToLeft();
        setArrow("qt_calendar_prevmonth", rtl ? Icon::chevronRight : Icon::chevronLeft, theme);
        setArrow("qt_calendar_nextmonth", rtl ? Icon::chevronLeft : Icon::chevronRight, theme);
    }

    // Finds the button by its Qt object name and does nothing if it is missing. The glyph is drawn
    // into a pixmap scaled by the device pixel ratio and tagged with it, so at ratio 2 a 22×22
    // icon is painted on 44×44 device pixels and stays sharp.
    void setArrow(const char* name, Icon icon, const VorlenTheme& theme) {
        auto* button = findChild<QToolButton*>(QLatin1String(name));
        if (!button) return;
        const qreal ratio = devicePixelRatioF();
        QPixmap glyph(QSize(kArrowSize, kArrowSize) * ratio);
        glyph.setDevicePixelRatio(ratio);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        Icons::paint(painter, icon, QRectF(0, 0, kArrowSize, kArrowSize), theme.onGold);
        painter.end();
        button->setIcon(QIcon(glyph));
        button->setIconSize(QSize(kArrowSize, kArrowSize));
    }

    // Measures each short name in a bold copy of the calendar's font and stops at the first one
    // that misses. A 280 px viewport gives 40 px columns, so a name wider than 34 px (40 less the
    // 6 px padding) switches the whole header to single letters.
    void fitDayNames(int daysWidth) {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int column = daysWidth / 7;
        bool fits = true;
        for (int day = Qt::Monday; day <= Qt::Sunday && fits; ++day) {
            const QString name = locale().dayName(day, QLocale::ShortFormat);
            fits = metrics.horizontalAdvance(name) + kCellPadding <= column;
        }
        setHorizontalHeaderFormat(fits ? ShortDayNames : SingleLetterDayNames);
    }

    static constexpr int kCellPadding = 6;  // the cell's own margins on both sides
    static constexpr int kArrowSize = 22;
};

}  // namespace

// A blank or whitespace-only query matches everything. Otherwise the folded query must appear
// anywhere in the folded text, so "Cafe " matches "Café crème".
bool matchesSearch(const QString& text, const QString& query) {
    const QString needle = folded(query.trimmed());
    return needle.isEmpty() || folded(text).contains(needle);
}

// _search and _list are made without a parent and become the panel's children when the layout adds
// them. An empty hint hides the search field. filter({}) shows every item at the start.
PickListPanel::PickListPanel(const QString& title, std::vector<PickItem> items,
                             const QString& searchHint, QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _search(new TextField), _list(new ListView) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(10);
    if (!title.isEmpty()) column->addWidget(heading(title));
    _search->setHint(searchHint);
    if (searchHint.isEmpty()) _search->hide();
    column->addWidget(_search);
    _list->setRefreshable(false);
    _list->setMinimumHeight(240);
    column->addWidget(_list, 1);
    connect(_search, &TextField::textChanged, this, &PickListPanel::filter);
    // Enter picks the first row left by the search.
    connect(_search, &TextField::submitted, this, [this] {
        // With no row shown, Enter does nothing.
        if (!_shown.isEmpty()) Navigator::of(this).close(this, _shown.front());
    });
    filter({});
}

QStringList PickListPanel::shownKeys() const {
    return _shown;
}

// Rebuilds the list from scratch on every change of the query. An item stays if its label or its
// trailing text matches. _shown keeps the keys in row order, which is what Enter and shownKeys
// read.
void PickListPanel::filter(const QString& query) {
    _list->clear();
    _shown.clear();
    for (const PickItem& item : _items) {
        if (!matchesSearch(item.label, query) && !matchesSearch(item.trailing, query)) continue;
        ListRow* row = _list->addRow();
        row->setTitle(item.label);
        if (!item.leadingEmoji.isEmpty()) {
            auto* emoji = new PlainLabel(item.leadingEmoji);
            emoji->setFont(Fonts::emoji(22));
            row->setLeading(emoji);
        }
        if (!item.trailing.isEmpty()) {
            auto* trailing = new PlainLabel(ltrIsolate(item.trailing));
            trailing->setColor(&VorlenTheme::textSecondary);
            trailing->setFont(Fonts::sans(14, 600));
            row->addTrailing(trailing);
        }
        // Each row captures its own key by value, so a click closes with that row's key after the
        // loop has moved on.
        connect(row, &QAbstractButton::clicked, this,
                [this, key = item.key] { Navigator::of(this).close(this, key); });
        _shown.append(item.key);
    }
}

// The panel's minimum height is 0.7 of the navigator's height when the picker opens (560 for 800),
// the same fraction set as the style's maxHeightFraction. A valid close value is read as the key
// string.
QCoro::Task<std::optional<QString>> pickFromList(Navigator& navigator, QString title,
                                                 std::vector<PickItem> items, QString searchHint) {
    OverlayStyle style = Navigator::sheetStyle();
    style.maxHeightFraction = 0.7;
    auto* panel = new PickListPanel(title, std::move(items), searchHint);
    panel->setMinimumHeight(int(navigator.height() * 0.7));
    const QVariant picked = co_await navigator.showSheet(panel, style);
    if (!picked.isValid()) co_return std::nullopt;
    co_return picked.toString();
}

// Seconds are dropped from the initial time, and an invalid one starts at 00:00. The minute step
// is clamped to 1..30, so 0 becomes 1 and 45 becomes 30.
TimePanel::TimePanel(QTime initial, int minuteStep, QWidget* parent)
    : QWidget(parent),
      _time(initial.isValid() ? QTime(initial.hour(), initial.minute()) : QTime(0, 0)),
      _minuteStep(qBound(1, minuteStep, 30)),
      _hours(new PlainLabel),
      _minutes(new PlainLabel) {
    // Strong focus lets the panel receive the arrow and page keys that keyPressEvent handles.
    setFocusPolicy(Qt::StrongFocus);
    // Hours then minutes, left to right in both languages, as clocks read.
    setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    // Each column stacks a plus button, the large number and a minus button in grid rows 0 to 2.
    // Grid column 1 holds only the colon, in the middle row.
    auto addColumn = [&](int at, PlainLabel* label, bool hours, const QString& name) {
        auto* up = new IconButton(Icon::add);
        auto* down = new IconButton(Icon::remove);
        up->setObjectName(hours ? QStringLiteral("time.hours.up")
                                : QStringLiteral("time.minutes.up"));
        down->setObjectName(hours ? QStringLiteral("time.hours.down")
                                  : QStringLiteral("time.minutes.down"));
        up->setLabel(name + QStringLiteral(" +"));
        down->setLabel(name + QStringLiteral(" −"));
        connect(up, &QAbstractButton::clicked, this, [this, hours] { step(hours, 1); });
        connect(down, &QAbstractButton::clicked, this, [this, hours] { step(hours, -1); });
        label->setFont(Fonts::sans(40, 800));
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(up, 0, at, Qt::AlignHCenter);
        grid->addWidget(label, 1, at);
        grid->addWidget(down, 2, at, Qt::AlignHCenter);
    };
    addColumn(0, _hours, true, tr2(u"Heures", u"الساعات"));
    auto* colon = new PlainLabel(QStringLiteral(":"));
    colon->setFont(Fonts::sans(40, 800));
    grid->addWidget(colon, 1, 1);
    addColumn(2, _minutes, false, tr2(u"Minutes", u"الدقائق"));
    refresh();
}

void TimePanel::keyPressEvent(QKeyEvent* event) {
    // Up and Down move the minutes by the step, Page Up and Page Down move the hours by one; every
    // other key goes to QWidget.
    switch (event->key()) {
        case Qt::Key_Up:
            return step(false, 1);
        case Qt::Key_Down:
            return step(false, -1);
        case Qt::Key_PageUp:
            return step(true, 1);
        case Qt::Key_PageDown:
            return step(true, -1);
        default:
            QWidget::keyPressEvent(event);
    }
}

void TimePanel::step(bool hours, int by) {
    const int minutes = _time.hour() * 60 + _time.minute();
    const int day = 24 * 60;
    // Minutes move to the next multiple of the step in that direction, so an off-grid time snaps.
    // With step 15, 10:07 is 607 minutes and 607/15 is 40: up gives 41×15 = 615 (10:15), and down
    // gives 39×15 = 585 (09:45).
    int next = hours ? minutes + 60 * by : (minutes / _minuteStep + by) * _minuteStep;
    // The double modulo wraps negatives too: 00:00 minus an hour is -60, and ((-60 % 1440) + 1440)
    // % 1440 = 1380, which is 23:00.
    next = ((next % day) + day) % day;
    _time = QTime(next / 60, next % 60);
    refresh();
}

void TimePanel::refresh() {
    // Both numbers are zero-padded to two digits, so 9:05 shows "09" and "05".
    _hours->setText(QStringLiteral("%1").arg(_time.hour(), 2, 10, QLatin1Char('0')));
    _minutes->setText(QStringLiteral("%1").arg(_time.minute(), 2, 10, QLatin1Char('0')));
}

QCoro::Task<std::optional<QDate>> pickDate(Navigator& navigator, PickerText text, QDate initial,
                                           QDate min, QDate max) {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 18, 20, 14);
    column->addWidget(heading(text.title));
    auto* calendar = new MonthCalendar;
    calendar->setObjectName(QStringLiteral("date.calendar"));
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The range is set before the date, so the selection is made against min..max.
    calendar->setDateRange(min, max);
    calendar->setSelectedDate(initial);
    calendar->setMinimumHeight(260);
    column->addWidget(calendar);
    column->addLayout(
        actions(panel, text, [calendar] { return QVariant(calendar->selectedDate()); }));
    const QVariant picked = co_await navigator.showDialog(panel);
    if (!picked.isValid()) co_return std::nullopt;
    co_return picked.toDate();
}

// Built like pickDate, with a TimePanel whose time() is read when confirm is clicked; an invalid
// close value gives nullopt.
QCoro::Task<std::optional<QTime>> pickTime(Navigator& navigator, PickerText text, QTime initial,
                                           int minuteStep) {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(12);
    column->addWidget(heading(text.title));
    auto* time = new TimePanel(initial, minuteStep);
    time->setObjectName(QStringLiteral("time.panel"));
    column->addWidget(time, 0, Qt::AlignHCenter);
    column->addLayout(actions(panel, text, [time] { return QVariant(time->time()); }));
    const QVariant picked = co_await navigator.showDialog(panel);
    if (!picked.isValid()) co_return std::nullopt;
    co_return picked.toTime();
}

}  // namespace vorlen
