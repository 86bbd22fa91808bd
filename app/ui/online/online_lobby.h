#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/net/live/table_event.h"
#include "app/net/social/friend_records.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

class ApiClient;
class GoldButton;
class IconButton;
class OnlineGameController;
class Panel;
class PlainLabel;

using LobbySeats = std::array<std::optional<LobbySeat>, 4>;

// The lobby's human seats by view seat: (seat − you) & 3, `you` 0 when absent; computer seats
// stay empty and invitable.
LobbySeats lobbyViewSeats(const LobbyEvent& lobby);

// One seat of the private table: its role, then the player or an "Inviter" tile.
class LobbySeatSlot : public QAbstractButton {
    Q_OBJECT
public:
    LobbySeatSlot(int viewSeat, QWidget* parent = nullptr);
    void setSeat(const std::optional<LobbySeat>& seat);
    bool filled() const;
    QString roleText() const;
    QString nameText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _viewSeat;
    std::optional<LobbySeat> _seat;
    AvatarPicture _avatar;
};

// The four seats around a felt circle, on a square that never mirrors.
class LobbyTable : public QWidget {
    Q_OBJECT
public:
    explicit LobbyTable(std::function<void(int viewSeat)> onInvite, QWidget* parent = nullptr);
    void setSeats(const LobbySeats& seats);
    LobbySeatSlot* slotAt(int viewSeat) const { return _slots[size_t(viewSeat)]; }
    QRectF square() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<LobbySeatSlot*, 4> _slots{};
};

// The wait of a quick match: spinner, texts and four person marks, `humans` of them filled.
class Matchmaking : public QWidget {
    Q_OBJECT
public:
    explicit Matchmaking(QWidget* parent = nullptr);
    void setHumans(int humans);
    int humans() const { return _humans; }
    void retext();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _humans = 0;
    PlainLabel* _title;
    PlainLabel* _line;
};

// The lobby of the table the server placed the user at: a private table with its code, seats
// and start button, or the matchmaking wait of a quick match. Loads the friends once.
class OnlineLobbyView : public QWidget {
    Q_OBJECT
public:
    OnlineLobbyView(OnlineGameController& controller, std::function<void()> onBack,
                    const ApiClient& api, QWidget* parent = nullptr);
    void sync();

    LobbyTable* table() const { return _table; }
    Matchmaking* matchmaking() const { return _matchmaking; }
    GoldButton* startButton() const { return _start; }
    QWidget* searchingStrip() const;
    const QList<FriendPlayer>& friends() const { return _friends; }
    QString titleText() const;
    QString codeText() const;

private:
    QCoro::Task<> loadFriends();
    QCoro::Task<> invite(int viewSeat);

    OnlineGameController& _controller;
    const ApiClient& _api;
    QList<FriendPlayer> _friends;
    PlainLabel* _title;
    IconButton* _leave;
    class Pill* _code;
    QWidget* _private;
    LobbyTable* _table;
    Panel* _searching;
    PlainLabel* _searchingText;
    GoldButton* _start;
    Matchmaking* _matchmaking;
};

}  // namespace vorlen
