#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/app/net/operation_rows.h"

namespace vorlen::test {
namespace {

// Every operation of the API by area, as the back end's tables list them.
TEST(ApiOperations, EveryOperationHasARowInItsAreasTable) {
    const struct {
        const char* area;
        QList<OperationRow> rows;
        std::set<std::string> operations;
    } areas[] = {
        {"account",
         accountRows(),
         {"login", "register", "resetPassword", "wallet", "stats", "playLimit", "vipStatus",
          "vipGiftStock", "honors", "deleteAccount", "putDeviceToken", "removeDeviceToken"}},
        {"social",
         socialRows(),
         {"friends",      "requestFriend",  "requestFriendById",    "acceptFriend",
          "removeFriend", "blockedPlayers", "blockPlayer",          "unblockPlayer",
          "reportPlayer", "conversation",   "sendMessage",          "unreadMessages",
          "unreadCount",  "notifications",  "markNotificationRead", "playerProfile",
          "leaderboard",  "liveTables",     "uploadAvatar",         "deleteAvatar"}},
        {"store",
         storeRows(),
         {"tickets", "giftBundles", "diamondPacks", "vipPlans", "buyTicket", "claimTrial",
          "buyGiftBundle", "subscribeVip", "missions", "claimMission"}},
        {"tournaments",
         tournamentRows(),
         {"tournament", "tournamentRegister", "tournamentUnregister", "tournamentInvite",
          "tournamentAccept", "tournamentDecline", "tournamentCreateEvent",
          "tournamentCancelEvent"}},
        {"content", contentRows(), {"content", "support"}},
    };
    std::size_t total = 0;
    std::set<std::string> paths;
    for (const auto& area : areas) {
        std::set<std::string> covered;
        for (const OperationRow& row : area.rows) {
            covered.insert(row.operation);
            // Ids in a path make one path per operation, not one per id.
            const std::string path = row.path.toStdString();
            paths.insert(row.operation == std::string("conversation") ||
                                 row.operation == std::string("playerProfile")
                             ? path.substr(0, path.rfind('/') + 1)
                             : path);
        }
        EXPECT_EQ(covered, area.operations) << area.area;
        total += area.operations.size();
    }
    EXPECT_EQ(total, 52u);
    EXPECT_EQ(paths.size(), 49u);
}

}  // namespace
}  // namespace vorlen::test
