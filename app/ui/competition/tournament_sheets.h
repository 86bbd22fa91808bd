#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/social/friend_records.h"

namespace vorlen {

class Choices;
class GoldButton;
class Navigator;
class OutlineButton;
class TextField;

// The friends a partner is chosen from: the id of the friend tapped, nothing when dismissed.
QCoro::Task<std::optional<QString>> pickPartnerSheet(Navigator& navigator,
                                                     QList<FriendPlayer> friends);

// What the create sheet sends, as the player typed it: the server checks the limits.
struct NewEvent {
    QString title;
    qint64 entryFee = 0;
    qint64 teams = 8;
    QDateTime startsAt;  // local time
};

// The fee text, trimmed, read as a decimal integer; 0 when it is not one.
qint64 feeFromText(const QString& text);

// The sheet of a new event: title, fee, 8 or 16 teams and the start, which starts an hour
// after `now`. Closes with true from its create button.
class CreateEventSheet final : public QWidget {
    Q_OBJECT
public:
    explicit CreateEventSheet(QDateTime now, QWidget* parent = nullptr);

    NewEvent values() const;
    TextField* titleField() const { return _title; }
    TextField* feeField() const { return _fee; }
    Choices* sizeChoice() const { return _size; }
    OutlineButton* startButton() const { return _start; }
    GoldButton* createButton() const { return _create; }
    void setStart(QDateTime start);

private:
    QCoro::Task<> pickStart();

    QDateTime _startsAt;
    TextField* _title;
    TextField* _fee;
    Choices* _size;
    OutlineButton* _start;
    GoldButton* _create;
};

// "Date : 5/5 · 18:30"
QString startButtonText(const QDateTime& start);

// Opens the sheet; its values when closed by the create button, nothing otherwise.
QCoro::Task<std::optional<NewEvent>> openCreateEventSheet(Navigator& navigator);

}  // namespace vorlen
