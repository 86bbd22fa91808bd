#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QCalendarWidget;

namespace vorlen {

class ListView;
class Navigator;
class PlainLabel;
class TextField;

// One entry of a pick list: what it gives back, what it shows, an optional trailing text
// shown left to right in the muted colour (a dial code: "+222") and an optional emoji at the
// leading end (a flag).
struct PickItem {
    PickItem(QString key_, QString label_, QString trailing_ = {}, QString leadingEmoji_ = {})
        : key(std::move(key_)),
          label(std::move(label_)),
          trailing(std::move(trailing_)),
          leadingEmoji(std::move(leadingEmoji_)) {}

    QString key;
    QString label;
    QString trailing;
    QString leadingEmoji;
};

// The sheet of a pick list (countries): a heading and a search field above rows that narrow as
// the user types; an empty title or search hint leaves that part out. Closes with the picked key.
class PickListPanel : public QWidget {
    Q_OBJECT
public:
    PickListPanel(const QString& title, std::vector<PickItem> items, const QString& searchHint,
                  QWidget* parent = nullptr);

    TextField* search() const { return _search; }
    // The keys shown for the current search, in order.
    QStringList shownKeys() const;

private:
    void filter(const QString& query);

    std::vector<PickItem> _items;
    TextField* _search;
    ListView* _list;
    QStringList _shown;
};

// Whether `text` contains `query`, ignoring case, accents and Arabic vowel marks.
bool matchesSearch(const QString& text, const QString& query);

// A sheet of at most 70 % of the height; gives the picked key, nothing when dismissed.
QCoro::Task<std::optional<QString>> pickFromList(Navigator& navigator, QString title,
                                                 std::vector<PickItem> items, QString searchHint);

// The panel of a time picker: hours and minutes stepped by buttons or the keys (Up and Down
// for minutes, Page Up and Page Down for hours), wrapping round the day.
class TimePanel : public QWidget {
    Q_OBJECT
public:
    TimePanel(QTime initial, int minuteStep, QWidget* parent = nullptr);
    QTime time() const { return _time; }
    void step(bool hours, int by);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    QTime _time;
    int _minuteStep;
    PlainLabel* _hours;
    PlainLabel* _minutes;
};

struct PickerText {
    QString title;
    QString cancel;
    QString confirm;
};

// A date chosen on a month calendar between `min` and `max` (in the default locale: Latin digits
// in Arabic); nothing when dismissed or cancelled.
QCoro::Task<std::optional<QDate>> pickDate(Navigator& navigator, PickerText text, QDate initial,
                                           QDate min, QDate max);
// A time of day, minutes in steps of `minuteStep`; nothing when dismissed or cancelled.
QCoro::Task<std::optional<QTime>> pickTime(Navigator& navigator, PickerText text, QTime initial,
                                           int minuteStep = 5);

}  // namespace vorlen
