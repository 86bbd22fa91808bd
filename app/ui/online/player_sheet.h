#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "app/net/account/honors_board.h"
#include "app/net/change_outcome.h"
#include "app/net/social/player_records.h"

class QVBoxLayout;

namespace vorlen {

class ApiClient;
class GoldButton;
class Navigator;
class PlainLabel;

struct PlayerSheetArgs {
    const ApiClient* api = nullptr;  // the window's, which outlives the sheet
    QString playerId;
    QString name;       // the seat's name until the profile arrives
    QString avatarUrl;  // the seat's avatar until the profile arrives
    std::function<void()> onGift;
    // The honours board the badges read; none shows no badges.
    std::shared_ptr<const class HonorBoardSource> honors;
};

// Another player's public profile at the table: avatar, name, tag, honours, rank, statistics,
// the friendship action that fits and "Lui offrir". It never keeps a spinner after a failure:
// an API error shows its text, any other failure the connection text.
class PlayerSheet : public QWidget {
    Q_OBJECT
public:
    explicit PlayerSheet(PlayerSheetArgs args, QWidget* parent = nullptr);

    const std::optional<PublicPlayer>& player() const { return _player; }
    const std::optional<QString>& error() const { return _error; }
    bool busy() const { return _busy; }
    bool loading() const { return !_player && !_error; }
    // The relation the friendship button follows: the last action's, else the profile's.
    QString relation() const;
    GoldButton* friendButton() const { return _friend; }
    QAbstractButton* giftButton() const { return _gift; }
    QString nameText() const;

    // The text of a failure: the API's own words, else the connection text.
    static QString failureText(const std::exception& failure);

private:
    void rebuild();
    QCoro::Task<> load();
    QCoro::Task<> act(bool accept);
    // The player read again after a change whose answer was lost; whether it was read.
    QCoro::Task<bool> readBack();

    PlayerSheetArgs _args;
    std::optional<PublicPlayer> _player;
    std::optional<QString> _error;
    bool _busy = false;
    std::optional<QString> _relation;
    QVBoxLayout* _column;
    QWidget* _body = nullptr;
    GoldButton* _friend = nullptr;
    QAbstractButton* _gift = nullptr;
    // A friendship change whose answer was lost: the button stays busy until it is read.
    ChangeOutcome _change;
};

QCoro::Task<> showPlayerSheet(Navigator& navigator, PlayerSheetArgs args);

// The badges' view of a weekly honours board.
std::shared_ptr<const HonorBoardSource> honorSourceOf(HonorsBoard board);

}  // namespace vorlen
