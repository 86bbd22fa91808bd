#pragma once

#include <QPointer>

#include <memory>
#include <optional>

#include "app/game/online/online_game_controller.h"
#include "app/net/account/account_records.h"
#include "app/ui/kit/screen.h"
#include "app/ui/routes.h"

class QStackedLayout;

namespace vorlen {

class InviteBanner;
class OnlineBanner;
class OnlineErrorView;
class OnlineLobbyView;
class OnlineMenuView;
class PresenceLink;
class SpectateLoading;
class TableCanvas;
class TableStage;
class VoiceController;

// The online table, as the menu, the lobby, the table or an error, with banners over it. Owns one
// table socket, its controller and the voice placeholder for its whole life, keeps the presence
// socket paused while open, and closes the table socket when it closes (a seated player sends no
// leave command). With a table to watch it is a spectator's page for its whole life.
class OnlineGamePage final : public Screen {
    Q_OBJECT
public:
    enum class Stage { menu, lobby, playing, error };

    OnlineGamePage(const AppScope& scope, AuthSession session,
                   std::optional<TableJoin> join = std::nullopt,
                   std::optional<QString> watchTableId = std::nullopt, QWidget* parent = nullptr);
    ~OnlineGamePage() override;

    OnlineGameController& controller() { return *_controller; }
    // The private table the page joined as it opened, if any.
    const std::optional<TableJoin>& openingJoin() const { return _openingJoin; }
    Stage stage() const;
    bool spectator() const { return _controller->spectateTableId().has_value(); }
    TableCanvas& table() { return *_table; }
    OnlineMenuView& menu() { return *_menu; }
    OnlineLobbyView* lobby() const { return _lobby; }
    OnlineErrorView& errorView() { return *_error; }
    SpectateLoading& spectateLoading() { return *_spectateLoading; }
    QWidget* shownStage() const;
    OnlineBanner& watchersChip() { return *_watchers; }
    OnlineBanner& standsGiftBanner() { return *_standsGift; }
    OnlineBanner& reconnectingBanner() { return *_reconnecting; }
    OnlineBanner& noticeBanner() { return *_notice; }
    InviteBanner& inviteBanner() { return *_invite; }

    // Player id to honour emoji for the seated players, from the session's honours board.
    std::map<QString, QString> honorEmojis() const;
    // A tap on a view seat: the player sheet of a human player with an id, else nothing.
    void openPlayerSheet(int viewSeat);
    void openChat();
    void openGiftSheet(std::vector<int> targets);
    // The report-or-block flow of a chat line.
    QCoro::Task<> reportChatEntry(ChatLogEntry entry);

protected:
    void sync() override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void back();
    void leaveSpectate();
    void pausePresence();
    void syncTable();
    void placeOverlays();

    std::optional<TableJoin> _openingJoin;

    AuthSession _session;
    std::unique_ptr<VoiceController> _voice;
    std::unique_ptr<OnlineGameController> _controller;
    QPointer<PresenceLink> _presence;

    QStackedLayout* _stages;
    OnlineMenuView* _menu;
    QWidget* _menuPage;
    OnlineLobbyView* _lobby = nullptr;
    QWidget* _lobbyPage;
    TableCanvas* _table;
    TableStage* _tableStage;
    OnlineErrorView* _error;
    QWidget* _errorPage;
    SpectateLoading* _spectateLoading;
    QWidget* _spectatePage;

    OnlineBanner* _watchers;
    OnlineBanner* _standsGift;
    OnlineBanner* _reconnecting;
    OnlineBanner* _notice;
    InviteBanner* _invite;
    QPointer<QWidget> _chatSheet;
};

}  // namespace vorlen
