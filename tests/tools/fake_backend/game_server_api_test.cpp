// The game server's HTTP replies read by the client's own operations and records.
#include <gtest/gtest.h>

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QWebSocket>

#include <algorithm>
#include <map>

#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/ui/store/mission_catalogue.h"
#include "tests/support/run_sync.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::server {
namespace {

using test::runSync;

// Each test starts its own game server and an API client pointed at its origin. Which player the
// client speaks for is set through bearer.
class GameServerApiTest : public ::testing::Test {
protected:
    // server is declared before api, so it exists when api reads its origin. The authoriser reads
    // bearer on every call, so assigning bearer switches the player for the next call.
    GameServerApiTest() : server(options()), api(ApiConfig::fromOrigin(server.origin())) {
        api.authoriseWith([this] { return bearer; });
    }

    // Port 0 lets the system pick a free port.
    static GameServerOptions options() {
        GameServerOptions o;
        o.port = 0;
        return o;
    }

    // The status of the ApiException a call ends in, with its code word.
    template <typename T>
    std::pair<int, QString> failure(QCoro::Task<T> task) {
        // runSync drives the call to its end. A call that succeeds gives {200, empty}, so a test
        // expecting a refusal fails showing 200.
        try {
            runSync(std::move(task));
        } catch (const ApiException& e) {
            return {e.status(), e.error()};
        }
        return {200, {}};
    }

    GameServer server;
    ApiClient api;
    std::optional<QString> bearer;  // whom `api` speaks for
};

TEST_F(GameServerApiTest, AccountOperationsDecodeTheServersReplies) {
    // A wrong password is refused with 401 and its code word before the seeded password signs in.
    // Later calls carry the session's token.
    EXPECT_EQ(failure(api.login(QStringLiteral("+22220000001"), QStringLiteral("wrong"))),
              std::make_pair(401, QStringLiteral("auth_invalidCredentials")));
    const AuthSession session =
        runSync(api.login(QStringLiteral("+22220000001"), QString::fromLatin1(kSeededPassword)));
    bearer = session.token;
    EXPECT_EQ(session.player.id, QStringLiteral("u1"));
    EXPECT_EQ(session.player.displayName, QStringLiteral("أحمد ولد محمد"));

    const Wallet wallet = runSync(api.wallet());
    EXPECT_EQ(decode::countOf(wallet, QStringLiteral("diamonds")), 500);
    EXPECT_EQ(decode::countOf(wallet, QStringLiteral("gift:rose")), 3);
    const PlayerStatsView stats = runSync(api.stats());
    EXPECT_EQ(stats.rating, 1240);
    ASSERT_TRUE(stats.rank.has_value());
    EXPECT_EQ(stats.rank->tier, QStringLiteral("skilled"));
    EXPECT_TRUE(runSync(api.playLimit()).canPlay);
    EXPECT_FALSE(runSync(api.vipStatus()).active);
    // The honours' titles name categories, so a leader's emoji can be found.
    const HonorsBoard honors = runSync(api.honors());
    const auto category = honors.categoryById(honors.topTitleOf(QStringLiteral("u8")));
    ASSERT_TRUE(category.has_value());
    EXPECT_FALSE(category->emoji().isEmpty());
    // A token the server never issued turns the next call into a 401.
    bearer = QStringLiteral("forged");
    EXPECT_EQ(failure(api.wallet()).first, 401);
}

TEST_F(GameServerApiTest, SocialOperationsDecodeTheServersReplies) {
    // tokenFor gives a player's token without signing in.
    bearer = server.accounts().tokenFor(QStringLiteral("u1"));
    // A friend with a presence socket shows online.
    QWebSocket presence;
    QString url = server.origin() + QStringLiteral("/ws?mode=presence&token=") +
                  server.accounts().tokenFor(QStringLiteral("u2"));
    presence.open(QUrl(url.replace(QStringLiteral("http://"), QStringLiteral("ws://"))));
    // Waits in real time, up to 1000 checks 5 ms apart, for the server to count u2 online before
    // the friend list is read.
    for (int i = 0; i < 1000 && !server.hub().online(QStringLiteral("u2")); ++i) QTest::qWait(5);
    ASSERT_TRUE(server.hub().online(QStringLiteral("u2")));

    const FriendLists lists = runSync(api.friends());
    ASSERT_EQ(lists.friends.size(), 3);
    EXPECT_TRUE(lists.friends[0].online);
    EXPECT_EQ(lists.incoming.size(), 1);
    EXPECT_EQ(lists.friends[0].unread, 2);
    const auto conversation = runSync(api.conversation(QStringLiteral("u2")));
    ASSERT_EQ(conversation.size(), 3);
    EXPECT_EQ(conversation.front().text, QStringLiteral("Parfait 👍"));  // newest first
    EXPECT_EQ(
        runSync(api.sendMessage(QStringLiteral("u2"), QStringLiteral("À tout à l'heure"))).from,
        QStringLiteral("u1"));
    EXPECT_EQ(failure(api.sendMessage(QStringLiteral("u5"), QStringLiteral("salut"))).second,
              QStringLiteral("message_notFriend"));
    EXPECT_EQ(failure(api.requestFriend(QStringLiteral("AHM001"))).second,
              QStringLiteral("friend_self"));
    EXPECT_EQ(runSync(api.requestFriend(QStringLiteral("ZEI007"))), QStringLiteral("pending"));
    const NotificationsPage page = runSync(api.notifications());
    EXPECT_EQ(page.unread, 2);
    EXPECT_EQ(runSync(api.markNotificationRead()), 0);
    const PublicPlayer profile = runSync(api.playerProfile(QStringLiteral("u4")));
    EXPECT_EQ(profile.friendship, QStringLiteral("friends"));
    EXPECT_TRUE(profile.vip);
    const auto leaders = runSync(api.leaderboard());
    ASSERT_EQ(leaders.size(), 8);
    EXPECT_EQ(leaders.front().playerId, QStringLiteral("u8"));
    EXPECT_TRUE(runSync(api.liveTables()).isEmpty());
}

// A block ends every tie between the two players, on both sides: the friendship (u2), the
// request waiting for an answer (u8's) and the one sent (to u6). The other's friends stay.
TEST_F(GameServerApiTest, BlockingAPlayerEndsTheFriendshipAndTheRequestsBothWays) {
    // Keeps the server's order, so the comparisons below also check the order of the lists.
    const auto idsOf = [](const QList<FriendPlayer>& players) {
        QStringList ids;
        for (const FriendPlayer& player : players) ids << player.id;
        return ids;
    };
    // Switches bearer as a side effect, which is why u2's token is set again before removeFriend.
    const auto listsOf = [&](const char* id) {
        bearer = server.accounts().tokenFor(QString::fromLatin1(id));
        return runSync(api.friends());
    };
    bearer = server.accounts().tokenFor(QStringLiteral("u1"));
    for (const char* other : {"u2", "u8", "u6"})
        runSync(api.blockPlayer(QString::fromLatin1(other)));

    const FriendLists mine = listsOf("u1");
    EXPECT_EQ(idsOf(mine.friends), (QStringList{QStringLiteral("u3"), QStringLiteral("u4")}));
    EXPECT_TRUE(mine.incoming.isEmpty());
    EXPECT_TRUE(mine.outgoing.isEmpty());
    const FriendLists blocked = listsOf("u2");
    // u2 loses only u1: u4, the friend both players share, stays on both lists.
    EXPECT_EQ(idsOf(blocked.friends), QStringList{QStringLiteral("u4")});
    EXPECT_TRUE(listsOf("u8").outgoing.isEmpty());
    EXPECT_TRUE(listsOf("u6").incoming.isEmpty());
    // Nothing ties them any more: there is no friend to remove.
    bearer = server.accounts().tokenFor(QStringLiteral("u2"));
    EXPECT_EQ(failure(api.removeFriend(QStringLiteral("u1"))).second,
              QStringLiteral("friend_notFriend"));
}

// The seeded world agrees with itself: a mission's count is the one its text names, and the
// pictures the replies name are there.
TEST_F(GameServerApiTest, TheSeededWorldAgreesWithItself) {
    bearer = server.accounts().tokenFor(QStringLiteral("u1"));
    // Number words for the targets the seeded missions use; a target outside this map fails the
    // assertion below.
    const std::map<qint64, QString> words{{1, "une"}, {3, "trois"}, {10, "dix"}, {20, "vingt"}};
    const QList<MissionView> missions = runSync(api.missions());
    ASSERT_FALSE(missions.isEmpty());
    for (const MissionView& mission : missions) {
        SCOPED_TRACE(mission.id.toStdString());
        const auto item = missionMeta(mission.id);
        ASSERT_TRUE(item.has_value());
        // The catalogue's French title is UTF-16 text.
        const QString title = QString::fromUtf16(item->french);
        ASSERT_TRUE(words.contains(mission.target)) << mission.target;
        EXPECT_TRUE(title.contains(words.at(mission.target))) << title.toStdString();
        EXPECT_LE(mission.progress, mission.target);
    }
    // A week under way: one goal at least is still ahead.
    EXPECT_TRUE(std::any_of(missions.begin(), missions.end(),
                            [](const MissionView& m) { return m.progress < m.target; }));

    // A bare network manager fetches the pictures by path from the server's origin, outside the
    // API client.
    QNetworkAccessManager network;
    auto picture = [&](const QString& path) {
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.origin() + path)));
        // Polls up to 2000 times, 2 ms apart. QImage::fromData gives a null image for a missing or
        // undecodable body, which is what the checks below catch.
        for (int i = 0; i < 2000 && !reply->isFinished(); ++i) QTest::qWait(2);
        const QImage image = QImage::fromData(reply->readAll());
        reply->deleteLater();
        return image;
    };
    const HomeContent content = runSync(api.content());
    ASSERT_FALSE(content.banners.isEmpty());
    for (const BannerView& banner : content.banners) {
        EXPECT_FALSE(picture(banner.image).isNull()) << banner.image.toStdString();
    }
    const auto leaders = runSync(api.leaderboard());
    // Only the top three places are checked for an avatar that decodes.
    ASSERT_GE(leaders.size(), 3);
    for (int place = 0; place < 3; ++place) {
        SCOPED_TRACE(place);
        ASSERT_FALSE(leaders[place].avatarUrl.isEmpty());
        EXPECT_FALSE(picture(leaders[place].avatarUrl).isNull());
    }
}

}  // namespace
}  // namespace vorlen::server
