/*
 * Checks the social and notification calls of ApiClient and the decoders behind them. socialRows
 * is a table that gives, for each call, the request the fake back end must see, a canned reply and
 * the value the call must give. The shared row helpers replay that table three ways: on the wire,
 * with errors passed on, and with replies that cannot be decoded. The other tests drive
 * FakeBackend or the decoders directly on recorded reply files, and check list bounds, id
 * validation, notification kinds and the localized error texts. The error-text test changes the
 * shared current language and must set it back before it ends.
 */
#include <gtest/gtest.h>

#include "app/net/social/social_api.h"
#include "app/net/social/social_errors.h"
#include "tests/app/net/operation_rows.h"

namespace vorlen::test {

namespace {

// Expected both as the friends row's decoded result and as the first friend of the recorded
// friends file, so its fields must match both replies.
const FriendPlayer kKhadijetou{.id = "p2",
                               .tag = "VRL222",
                               .displayName = "Khadijetou",
                               .avatarUrl = "/a/p2.png",
                               .online = true,
                               .vip = true,
                               .unread = 2};

// The avatar upload and delete rows both answer with this reply and expect kAccount, so the JSON
// and the record must stay in step.
const QByteArray kAccountJson = R"({"id":"p1","avatarUrl":"/a/new.png"})";
const AccountPlayer kAccount{.id = "p1", .avatarUrl = "/a/new.png"};

// Expected decode of the notifications row; its createdAt matches the reply's timestamp and its
// data holds the reply's two string members.
const AppNotification kInvite{.id = "n1",
                              .kind = NotificationKind::invite,
                              .title = "Invitation",
                              .body = "Rejoins ma table",
                              .data = {{"type", "table"}, {"code", "K7Q2"}},
                              .createdAt = utc(2026, 12, 14, 9, 30),
                              .read = true};

}  // namespace

// Each row reads, in order: operation name, HTTP method, path as sent (percent-encoded), query
// string, expected token or none, expected request body or none, canned reply, and the value the
// call must give. The two unread counters carry a second expectation, an empty optional.
QList<OperationRow> socialRows() {
    // An empty token marks a call expected to go out without one, as leaderboard does.
    const std::optional<QByteArray> none;
    // acceptFriend gives the reply itself, so its expectation is the parsed reply JSON rather than
    // a decoded record.
    const auto rawReply = [](const char* json) { return Json::parse(json); };
    // Worked cases in the rows: requestFriendById with a reply of {} gives "pending", while
    // requestFriend gives the reply's status. Conversation "a?b#" goes out as a%3Fb%23 with
    // limit=50. playerProfile keeps the dots of "..x" but encodes ?, # and %. unreadCount reads
    // 2.0 as 2. Leaderboard numbers its entries 1 and 2 in reply order.
    return {
        {"friends",
         "GET",
         "/me/friends",
         {},
         kToken,
         {},
         R"({"friends": [{"id": "p2", "tag": "VRL222", "displayName": "Khadijetou",
             "avatarUrl": "/a/p2.png", "online": true, "vip": true, "unread": 2}]})",
         gives([](const ApiClient& api) { return api.friends(); },
               FriendLists{.friends = {kKhadijetou}})},
        {"requestFriend",
         "POST",
         "/me/friends/request",
         {},
         kToken,
         R"({"tag":"VRL222"})",
         R"({"status": "accepted"})",
         gives([](const ApiClient& api) { return api.requestFriend("VRL222"); },
               QString("accepted"))},
        {"requestFriendById",
         "POST",
         "/me/friends/request",
         {},
         kToken,
         R"({"playerId":"p2"})",
         "{}",
         gives([](const ApiClient& api) { return api.requestFriendById("p2"); },
               QString("pending"))},
        {"acceptFriend",
         "POST",
         "/me/friends/accept",
         {},
         kToken,
         R"({"playerId":"p2"})",
         R"({"ok": 1})",
         gives([](const ApiClient& api) { return api.acceptFriend("p2"); },
               rawReply(R"({"ok": 1})"))},
        {"removeFriend",
         "POST",
         "/me/friends/remove",
         {},
         kToken,
         R"({"playerId":"p2"})",
         "{}",
         gives([](const ApiClient& api) { return api.removeFriend("p2"); }, Json::object())},
        {"blockedPlayers",
         "GET",
         "/me/blocks",
         {},
         kToken,
         {},
         R"({"players": [{"id": "p9", "displayName": "Spam"}]})",
         gives([](const ApiClient& api) { return api.blockedPlayers(); },
               QList<FriendPlayer>{{.id = "p9", .displayName = "Spam"}})},
        {"blockPlayer",
         "POST",
         "/me/blocks",
         {},
         kToken,
         R"({"playerId":"p9"})",
         "{}",
         gives([](const ApiClient& api) { return api.blockPlayer("p9"); }, Json::object())},
        {"unblockPlayer",
         "POST",
         "/me/blocks/remove",
         {},
         kToken,
         R"({"playerId":"p9"})",
         "{}",
         gives([](const ApiClient& api) { return api.unblockPlayer("p9"); }, Json::object())},
        {"reportPlayer",
         "POST",
         "/me/reports",
         {},
         kToken,
         R"({"playerId":"p9","area":"chat","reason":"insultes"})",
         "{}",
         gives([](const ApiClient& api) { return api.reportPlayer("p9", "chat", "insultes"); },
               Json::object())},
        {"conversation",
         "GET",
         "/me/messages/with/a%3Fb%23",
         "limit=50",
         kToken,
         {},
         R"({"items": [{"from": "p2", "text": "2"}, {"from": "p1", "text": "1"}]})",
         gives([](const ApiClient& api) { return api.conversation("a?b#"); },
               QList<ChatMessage>{{.from = "p2", .text = "2"}, {.from = "p1", .text = "1"}})},
        {"sendMessage",
         "POST",
         "/me/messages/send",
         {},
         kToken,
         R"({"to":"p2","text":"مرحبا 😀"})",
         R"({"message": {"id": "m3", "from": "p1", "to": "p2", "text": "مرحبا 😀"}})",
         gives(
             [](const ApiClient& api) {
                 // Built with fromUtf8 so the non-Latin text and emoji survive; the row's request
                 // body expects them as raw UTF-8 inside the JSON, not as escapes.
                 return api.sendMessage("p2", QString::fromUtf8("مرحبا 😀"));
             },
             ChatMessage{.from = "p1", .text = QString::fromUtf8("مرحبا 😀")})},
        {"unreadMessages",
         "GET",
         "/me/messages/unread",
         {},
         kToken,
         {},
         R"({"total": 7})",
         gives([](const ApiClient& api) { return api.unreadMessages(); }, std::optional<qint64>(7)),
         gives([](const ApiClient& api) { return api.unreadMessages(); }, std::optional<qint64>())},
        {"unreadCount",
         "GET",
         "/me/notifications/unread",
         {},
         kToken,
         {},
         R"({"unread": 2.0})",
         gives([](const ApiClient& api) { return api.unreadCount(); }, std::optional<qint64>(2)),
         gives([](const ApiClient& api) { return api.unreadCount(); }, std::optional<qint64>())},
        {"notifications",
         "GET",
         "/me/notifications",
         "limit=50",
         kToken,
         {},
         R"({"items": [{"id": "n1", "kind": "invite", "title": "Invitation",
             "body": "Rejoins ma table", "data": {"type": "table", "code": "K7Q2"},
             "createdAt": "2026-12-14T09:30:00Z", "read": true}], "unread": 3})",
         gives([](const ApiClient& api) { return api.notifications(); },
               NotificationsPage{.items = {kInvite}, .unread = 3})},
        {"markNotificationRead",
         "POST",
         "/me/notifications/read",
         {},
         kToken,
         R"({"id":"n1"})",
         R"({"unread": 2})",
         gives([](const ApiClient& api) { return api.markNotificationRead("n1"); }, qint64{2})},
        {"playerProfile",
         "GET",
         "/players/..x%3Fy%23z%25",
         {},
         kToken,
         {},
         R"({"id": "p7", "friendship": "friends"})",
         gives([](const ApiClient& api) { return api.playerProfile("..x?y#z%"); },
               PublicPlayer{.id = "p7", .friendship = "friends"})},
        {"leaderboard",
         "GET",
         "/leaderboard",
         {},
         none,
         {},
         R"({"entries": [{"playerId": "p7"}, {"playerId": "p1"}]})",
         gives([](const ApiClient& api) { return api.leaderboard(); },
               QList<LeaderEntry>{{.position = 1, .playerId = "p7"},
                                  {.position = 2, .playerId = "p1"}})},
        {"liveTables",
         "GET",
         "/tables/live",
         {},
         kToken,
         {},
         R"({"tables": [{"tableId": "t1", "watchers": 2}]})",
         gives([](const ApiClient& api) { return api.liveTables(); },
               QList<LiveTableView>{{.tableId = "t1", .watchers = 2}})},
        {"uploadAvatar",
         "POST",
         "/me/avatar",
         {},
         kToken,
         QByteArray("\x89PNG\r\n\0\xff", 8),
         kAccountJson,
         gives(
             [](const ApiClient& api) {
                 // The explicit size of 8 keeps the bytes after the embedded zero; without it the
                 // QByteArray would end at that zero and the body would not match the row.
                 return api.uploadAvatar(QByteArray("\x89PNG\r\n\0\xff", 8));
             },
             kAccount)},
        {"deleteAvatar",
         "DELETE",
         "/me/avatar",
         {},
         kToken,
         {},
         kAccountJson,
         gives([](const ApiClient& api) { return api.deleteAvatar(); }, kAccount)},
    };
}

namespace {

// Each row's request and decoded result are checked exactly as the table lists them.
TEST(SocialApi, EveryOperationOnTheWire) {
    expectRowsOnTheWire(socialRows());
}

// The unread counters are the exception in the name because their rows carry an empty optional as
// the result in place of a passed-on error.
TEST(SocialApi, ErrorsPassOnExceptFromTheUnreadCounters) {
    expectRowsPassErrorsOn(socialRows());
}

// Each reply breaks one member's type or leaves out a required member. sendMessage fails on {}
// because it has no message object. notifications fails on an unread count sent as the string "3",
// although the unread counters in the next test give nothing for a reply of that kind.
TEST(SocialApi, RepliesThatCannotBeRead) {
    expectDecodeFailures(socialRows(),
                         {
                             {"friends", R"({"incoming": {}})"},
                             {"requestFriend", R"({"status": 1})"},
                             {"blockedPlayers", R"({"players": [null]})"},
                             {"conversation", R"({"items": [{"to": 5}]})"},
                             {"sendMessage", "{}"},
                             {"notifications", R"({"unread": "3"})"},
                             {"markNotificationRead", R"({"unread": []})"},
                             {"playerProfile", R"({"stats": []})"},
                             {"leaderboard", R"({"entries": [{"rank": 3}]})"},
                             {"liveTables", R"({"tables": [{"players": [{"seat": 1.5}]}]})"},
                             {"uploadAvatar", R"({"avatarUrl": false})"},
                             {"deleteAvatar", R"({"id": 1})"},
                         });
}

// The unread counters swallow a wrong-typed count, a missing count and an unreachable back end,
// and each gives an empty optional instead of an error.
TEST(SocialApi, UnreadCountersGiveNothingForAReplyOfTheWrongTypeOrNoBackEnd) {
    using namespace std::chrono_literals;
    FakeBackend backend;
    const ApiClient api(backend.config(), 2s);
    backend.on("GET", "/me/notifications/unread", ScriptedReply::json(200, R"({"unread": "5"})"));
    backend.on("GET", "/me/messages/unread", ScriptedReply::json(200, "{}"));
    EXPECT_EQ(runSync(api.unreadCount()), std::nullopt);
    EXPECT_EQ(runSync(api.unreadMessages()), std::nullopt);
    // A client aimed at the port from refusedPort(); the counter must still give nothing rather
    // than throw.
    const ApiClient unreachable(
        ApiConfig::fromOrigin(QStringLiteral("http://127.0.0.1:%1/vorlen").arg(refusedPort())), 2s);
    EXPECT_EQ(runSync(unreachable.unreadCount()), std::nullopt);
}

// An empty reason is left out of the report body rather than sent as "". markNotificationRead with
// no id sends {} and reads a reply without unread as 0.
TEST(SocialApi, OptionalMembersOfTheBodies) {
    FakeBackend backend;
    const ApiClient api(backend.config());
    backend.on("POST", "/me/reports", ScriptedReply::json(200, "{}"));
    backend.on("POST", "/me/notifications/read", ScriptedReply::json(200, "{}"));
    runSync(api.reportPlayer("p9", "message", ""));
    EXPECT_EQ(runSync(api.markNotificationRead()), 0);
    // Both calls must have reached the back end, in call order, before their bodies are compared
    // by index.
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].body, R"({"playerId":"p9","area":"message"})");
    EXPECT_EQ(backend.requests()[1].body, "{}");
}

// An id that a server could take for more than one segment (a slash, a backslash, however
// encoded when it gets there) or for a dot segment never reaches the wire.
TEST(SocialApi, AnIdThatIsNotOneSegmentIsRefusedBeforeAnythingIsSent) {
    FakeBackend backend;
    const ApiClient api(backend.config());
    // Each id is a dot segment or holds a slash or backslash. Both calls must throw before any
    // request is made, which the empty request list then confirms.
    for (const char* id : {"..", ".", "../x", "..\\..\\outside", "p7/../../admin", "a\\b"}) {
        EXPECT_THROW(runSync(api.playerProfile(id)), std::invalid_argument) << id;
        EXPECT_THROW(runSync(api.conversation(id)), std::invalid_argument) << id;
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Each recorded file is decoded and compared whole. empty.json checks that each decoder gives its
// empty default for a reply without members.
TEST(SocialRecords, DecodedFromRecordedReplies) {
    // Taken before any decoding, so that the notification decoded with no createdAt further down
    // can be checked to fall between this time and the current one.
    const QDateTime before = QDateTime::currentDateTime();
    checkRecordedReplies({
        {"social/friends.full.json",
         [](const Json& r) {
             const FriendLists lists = decodeFriendLists(r);
             EXPECT_EQ(
                 lists,
                 (FriendLists{.friends = {kKhadijetou},
                              .incoming = {{.id = "p3", .displayName = QString::fromUtf8("أحمد")}},
                              .outgoing = {{.id = "p4"}}}));
             // A value holding friends and requests is not empty; empty.json below gives one that
             // is.
             EXPECT_FALSE(lists.isEmpty());
         }},
        {"empty.json", [](const Json& r) { EXPECT_TRUE(decodeFriendLists(r).isEmpty()); }},
        {"social/conversation.full.json",
         [](const Json& r) {
             EXPECT_EQ(decodeConversation(r),
                       (QList<ChatMessage>{{.from = "p2", .text = QString::fromUtf8("مرحبا 👋")},
                                           {.from = "p1", .text = "Salut"}}));
         }},
        {"empty.json", [](const Json& r) { EXPECT_TRUE(decodeConversation(r).isEmpty()); }},
        {"social/send-message.minimal.json",
         [](const Json& r) { EXPECT_EQ(decodeSentMessage(r), ChatMessage{}); }},
        {"social/notifications.full.json",
         [](const Json& r) {
             // The page's unread is the reply's own count, not the number of items: 4 here against
             // 2 items.
             const NotificationsPage page = decodeNotificationsPage(r);
             EXPECT_EQ(page.unread, 4);
             ASSERT_EQ(page.items.size(), 2);
             EXPECT_EQ(page.items[0].kind, NotificationKind::invite);
             // Values that are not strings still come out as text, as the "true", "null" and
             // compact nested-JSON entries show.
             EXPECT_EQ(page.items[0].data, (NotificationData{{"type", "table"},
                                                             {"code", "K7Q2"},
                                                             {"seat", "2"},
                                                             {"vip", "true"},
                                                             {"ratio", "7.5"},
                                                             {"whole", "7.0"},
                                                             {"none", "null"},
                                                             {"nested", R"({"a":[1,"b"]})"}}));
             EXPECT_EQ(page.items[0].dataValue("seat"), "2");
             EXPECT_EQ(page.items[0].createdAt, utc(2026, 12, 14, 9, 30));
             // The instant equals the UTC time, since QDateTime equality compares instants, but
             // the value itself is held in local time.
             EXPECT_EQ(page.items[0].createdAt.timeSpec(), Qt::LocalTime);
             EXPECT_TRUE(page.items[0].read);
             // A kind is matched exactly; data that is no object is no data.
             EXPECT_EQ(page.items[1].kind, NotificationKind::unknown);
             EXPECT_TRUE(page.items[1].data.isEmpty());
             EXPECT_EQ(page.items[1].createdAt, utc(2026, 12, 14, 8));
         }},
        {"empty.json",
         [](const Json& r) { EXPECT_EQ(decodeNotificationsPage(r), NotificationsPage{}); }},
        {"social/profile.full.json",
         [](const Json& r) {
             // Nested stats and the friendship word are decoded along with the player's own
             // members.
             EXPECT_EQ(decodePublicPlayer(r),
                       (PublicPlayer{.id = "p7",
                                     .tag = "VRL777",
                                     .displayName = QString::fromUtf8("Aïcha"),
                                     .avatarUrl = "/a/p7.png",
                                     .stats = {.rating = 1710, .matches = 300, .winRate = 61},
                                     .vip = true,
                                     .isMe = false,
                                     .friendship = "incoming"}));
         }},
        {"empty.json", [](const Json& r) { EXPECT_EQ(decodePublicPlayer(r), PublicPlayer{}); }},
        {"social/leaderboard.full.json",
         [](const Json& r) {
             // Positions follow reply order, 1 to 3, and members missing from an entry keep their
             // defaults, as the third entry shows.
             EXPECT_EQ(
                 decodeLeaderboard(r),
                 (QList<LeaderEntry>{{.position = 1,
                                      .playerId = "p7",
                                      .displayName = QString::fromUtf8("Aïcha"),
                                      .avatarUrl = "/a/p7.png",
                                      .rating = 2100,
                                      .matches = 400,
                                      .wins = 260,
                                      .rank = PlayerRankView{.tier = "legend",
                                                             .title = QString::fromUtf8("Légende"),
                                                             .placed = true,
                                                             .progress = 1.25}},
                                     {.position = 2,
                                      .playerId = "p1",
                                      .displayName = QString::fromUtf8("سيدي"),
                                      .rating = 1999},
                                     {.position = 3, .playerId = "p9"}}));
         }},
        {"empty.json", [](const Json& r) { EXPECT_TRUE(decodeLeaderboard(r).isEmpty()); }},
        {"social/live-tables.full.json",
         [](const Json& r) {
             // Each player keeps its seat and flags; the second table has only its id, so all its
             // other members stay at their defaults.
             EXPECT_EQ(decodeLiveTables(r),
                       (QList<LiveTableView>{{.tableId = "t1",
                                              .tournament = true,
                                              .watchers = 3,
                                              .usScore = 54,
                                              .themScore = 61,
                                              .players = {{.seat = 0,
                                                           .ai = false,
                                                           .name = "Mariem",
                                                           .avatar = "/a/p5.png",
                                                           .vip = true},
                                                          {.seat = 1, .ai = true, .name = "Bot"}}},
                                             {.tableId = "t2"}}));
         }},
        {"empty.json", [](const Json& r) { EXPECT_TRUE(decodeLiveTables(r).isEmpty()); }},
    });

    // Without "createdAt" a notification is dated when it is read.
    const QDateTime stamped = decodeAppNotification(Json::object()).createdAt;
    // The fallback stamp is taken at decode time, so it must fall inside the window around the
    // call.
    EXPECT_LE(before, stamped);
    EXPECT_LE(stamped, QDateTime::currentDateTime());

    // Each wrong-type file must make its decoder throw; the lambdas drop the result because only
    // the error matters.
    expectDecodeErrors({
        {"social/friends.wrong-type.json", [](const Json& r) { decodeFriendLists(r); }},
        {"social/conversation.wrong-type.json", [](const Json& r) { decodeConversation(r); }},
        {"social/send-message.wrong-type.json", [](const Json& r) { decodeSentMessage(r); }},
        {"social/notifications.wrong-type.json", [](const Json& r) { decodeNotificationsPage(r); }},
        {"social/profile.wrong-type.json", [](const Json& r) { decodePublicPlayer(r); }},
        {"social/leaderboard.wrong-type.json", [](const Json& r) { decodeLeaderboard(r); }},
        {"social/live-tables.wrong-type.json", [](const Json& r) { decodeLiveTables(r); }},
    });
}

// 20,000 messages froze the conversation: a reply keeps the newest (first) ones, as many as the
// program asks for, and never reads the rest.
TEST(SocialRecords, AConversationKeepsTheMessagesAskedFor) {
    // 2000 messages followed by a value that is no object. The decoder must stop at
    // kMostConversationMessages, which must be below 2000, so the trailing string is never read
    // and no decode error is raised.
    Json items = Json::array();
    for (int i = 0; i < 2000; ++i) items.push_back({{"text", std::to_string(i)}});
    items.push_back("not a message");
    const QList<ChatMessage> messages = decodeConversation(Json{{"items", items}});
    ASSERT_EQ(messages.size(), kMostConversationMessages);
    // The reply's first message is the newest and stays first, so the kept texts run from "0" to
    // kMostConversationMessages - 1.
    EXPECT_EQ(messages.front().text, "0");
    EXPECT_EQ(messages.back().text, QString::number(kMostConversationMessages - 1));
}

// Matching is exact and case-sensitive: a capitalized name, an empty name and even the word
// "unknown" all give NotificationKind::unknown.
TEST(SocialRecords, NotificationKindsByExactName) {
    EXPECT_EQ(parseNotificationKind("friendRequest"), NotificationKind::friendRequest);
    EXPECT_EQ(parseNotificationKind("system"), NotificationKind::system);
    EXPECT_EQ(parseNotificationKind("FriendRequest"), NotificationKind::unknown);
    EXPECT_EQ(parseNotificationKind(""), NotificationKind::unknown);
    EXPECT_EQ(parseNotificationKind("unknown"), NotificationKind::unknown);
    // debugName writes the type name, a dot and the member name.
    EXPECT_EQ(debugName(NotificationKind::friendRequest), "NotificationKind.friendRequest");
}

// Known code words map to text in the current language; any other text, an empty one included,
// comes back unchanged.
TEST(SocialErrors, CodeWordsInTheCurrentLanguageAndOtherTextsUnchanged) {
    EXPECT_EQ(friendErrorText("friend_self"), QString::fromUtf8("هذا رمزك أنت."));
    EXPECT_EQ(friendErrorText("Erreur inattendue"), "Erreur inattendue");
    EXPECT_EQ(messageErrorText("block_self"), QString::fromUtf8("لا تحظر نفسك."));
    EXPECT_EQ(avatarErrorText("avatar_empty"), QString::fromUtf8("الملفّ فارغ."));
    // Each area looks up only its own codes, so a friend code passed to the avatar area comes back
    // as it was.
    EXPECT_EQ(avatarErrorText("friend_self"), "friend_self");  // each area its own words
    // Replaces the shared language for the rest of the test, so the texts checked after this line
    // are the French ones.
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    EXPECT_EQ(friendErrorText("friend_already"),
              QString::fromUtf8("Une demande ou une amitié existe déjà entre vous."));
    EXPECT_EQ(messageErrorText("message_notFriend"),
              QString::fromUtf8("Les messages sont réservés aux amis — ajoutez-le d'abord."));
    EXPECT_EQ(avatarErrorText("avatar_badType"),
              QString::fromUtf8("Ce n'est pas une image. Choisissez un fichier JPG ou PNG."));
    EXPECT_EQ(messageErrorText(""), "");
    // Resets the shared current language so that tests run after this one are not left with French
    // texts.
    AppText::setCurrent(nullptr);
}

}  // namespace
}  // namespace vorlen::test
