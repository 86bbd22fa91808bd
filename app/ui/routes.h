#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

#include "app/net/account/account_records.h"
#include "app/net/live/table_event.h"
#include "app/net/reply_decoding.h"
#include "app/net/social/notification_records.h"

namespace vorlen {

class ApiClient;
class Navigator;
class SessionController;
struct AppScope;

// The screens the root and the home screen open, with the arguments each takes. Those whose
// own work has not landed yet open a page that says so; each is replaced by its real screen.

// The private table an online page joins as it opens.
struct TableJoin {
    QString code;
    int seat = 0;
};

using OnAuthenticated = std::function<QCoro::Task<>(AuthSession)>;

QWidget* makeAuthLandingScreen(const AppScope& scope, const ApiClient& api,
                               OnAuthenticated onAuthenticated);
QWidget* makeOnlineGamePage(const AppScope& scope, AuthSession session,
                            std::optional<TableJoin> join = std::nullopt,
                            std::optional<QString> watchTableId = std::nullopt);
QWidget* makeProfileScreen(const AppScope& scope, std::function<void()> onSignIn);
QWidget* makeLeaderboardScreen(const AppScope& scope);
QWidget* makeStoreScreen(const AppScope& scope, SessionController& session);
QWidget* makeSettingsScreen(const AppScope& scope);
QWidget* makeMissionsScreen(const AppScope& scope, SessionController& session);
QWidget* makeVipScreen(const AppScope& scope, SessionController& session);
QWidget* makeTournamentsScreen(const AppScope& scope, std::chrono::milliseconds pollEvery);
// How often the tournaments screen opened from home or a notification asks again.
inline constexpr std::chrono::seconds kTournamentsPollEvery{3};
QWidget* makeFriendsScreen(const AppScope& scope);
QWidget* makeNotificationsScreen(const AppScope& scope,
                                 std::function<void(const AppNotification&)> onOpen);
QWidget* makeLiveTablesScreen(const AppScope& scope);
QWidget* makeAboutScreen(const AppScope& scope);

// True to join, false for later, nothing when dismissed otherwise.
QCoro::Task<std::optional<bool>> showInviteDialog(Navigator& navigator, InviteEvent invite);
// True when the user unlocked play in the offer.
QCoro::Task<bool> showPlayLimitOffer(Navigator& navigator, SessionController& session,
                                     std::function<void()> onOpenStore);
// Asks for an optional reason and reports `playerId` for `area` ("message" or "chat"); true only
// when the report went out. Never throws and shows nothing itself.
QCoro::Task<bool> showReportDialog(Navigator& navigator, const ApiClient& api, QString area,
                                   QString playerId, QString displayName);
// Completes at once for no gifts, else when the dialog is closed.
QCoro::Task<> showWelcomeGifts(Navigator& navigator, decode::CountMap gifts);

}  // namespace vorlen
