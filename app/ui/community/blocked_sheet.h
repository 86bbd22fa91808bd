#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/change_outcome.h"
#include "app/net/social/friend_records.h"

class QScrollArea;
class QVBoxLayout;

namespace vorlen {

class ApiClient;
class PlainLabel;
class Spinner;

// The sheet of the players the user has blocked, each with "Débloquer". It loads once when it
// opens; a lifted block leaves the list at once.
class BlockedSheet : public QWidget {
    Q_OBJECT
public:
    explicit BlockedSheet(const ApiClient& api, QWidget* parent = nullptr);

    const std::optional<QList<FriendPlayer>>& players() const { return _players; }
    QString message() const;
    // As tall as its content (sizeHint), not as its layout would wrap it.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;

private:
    QCoro::Task<> load();
    // The read-back of a lift: the list again, the spinner in its place; whether it was read.
    QCoro::Task<bool> readPlayers();
    QCoro::Task<> unblock(FriendPlayer player);
    void present();
    void say(const QString& text);

    const ApiClient& _api;
    std::optional<QList<FriendPlayer>> _players;
    std::optional<QString> _error;
    ChangeOutcome _outcome;

    PlainLabel* _message;
    Spinner* _spinner;
    QScrollArea* _scroll;
    QWidget* _rows;
    QVBoxLayout* _rowsLayout;
};

}  // namespace vorlen
