/*
 * Describes every account operation as a row that the shared helpers from operation_rows.h run.
 * Each row gives the name, the HTTP method and path, the token the request must carry or none, the
 * body it must send, the reply to serve, and what the call must give back. The same rows serve the
 * wire, error-passing and unreadable-reply tests. A second group decodes recorded JSON files
 * straight into the account records. It also checks the caps on long names, titles and honour
 * lists, and how a category title splits into emoji and text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/net/account/account_api.h"
#include "tests/app/net/operation_rows.h"

namespace vorlen::test {

namespace {

// Every session reply here decodes to this player. kPlayerJson is its exact written form, with the
// members in the order toJson writes them.
const AccountPlayer kPlayer{.id = "p1",
                            .tag = "VRL4K2",
                            .phone = "+22236123456",
                            .displayName = QString::fromUtf8("سيدي محمد"),
                            .countryCode = "MR",
                            .city = "Nouakchott",
                            .avatarUrl = "/avatars/p1.png"};
const QByteArray kPlayerJson =
    R"({"id":"p1","tag":"VRL4K2","phone":"+22236123456","displayName":"سيدي محمد",)"
    R"("countryCode":"MR","city":"Nouakchott","avatarUrl":"/avatars/p1.png"})";

// kSessionJson carries only a token and a player, so a missing isNew must decode as false and a
// missing welcome as empty.
const AuthSession kSession{.token = "tok-9", .player = kPlayer, .isNew = false, .welcome = {}};
const QByteArray kSessionJson = R"({"token":"tok-9","player":)" + kPlayerJson + "}";

// kRank and kStats are what account/stats.full.json must decode to.
const PlayerRankView kRank{.tier = "skilled",
                           .title = "Habile",
                           .emoji = QString::fromUtf8("⭐"),
                           .placed = true,
                           .remaining = 0,
                           .progress = 0.4,
                           .nextAt = 1600,
                           .nextTitle = "Pro"};

const PlayerStatsView kStats{.rating = 1520,
                             .matches = 120,
                             .wins = 70,
                             .losses = 50,
                             .winStreak = 3,
                             .bestStreak = 9,
                             .winRate = 58,
                             .level = 12,
                             .xpToNext = 450,
                             .levelProgress = 0.62,
                             .rank = kRank};

}  // namespace

// Defined outside the anonymous namespace, so it has external linkage. It builds a new list on
// each call.
QList<OperationRow> accountRows() {
    // An empty optional means the request must go out without a token, as for the three auth calls
    // and honors.
    const std::optional<QByteArray> none;
    // Decoding drops the fraction of a rating (1000.9 becomes 1000), and members missing from a
    // reply keep their defaults. The two device-token rows decode nothing, so they give the same
    // call in both of their last two places.
    return {
        {"login",
         "POST",
         "/auth/login",
         {},
         none,
         R"({"phone":"+22236123456","password":"sésame"})",
         kSessionJson,
         gives([](const ApiClient& api) { return api.login("+22236123456", "sésame"); }, kSession)},
        {"register",
         "POST",
         "/auth/register",
         {},
         none,
         R"({"idToken":"id-7","password":"pw","displayName":"Mariem","countryCode":"MR",)"
         R"("city":"Atar"})",
         kSessionJson,
         gives(
             [](const ApiClient& api) {
                 // registerAccount takes the city, country code, name, id token and password in
                 // that order, and the body lists them in exactly the reverse order.
                 return api.registerAccount("Atar", "MR", "Mariem", "id-7", "pw");
             },
             kSession)},
        {"resetPassword",
         "POST",
         "/auth/reset-password",
         {},
         none,
         R"({"idToken":"id-7","password":"new"})",
         kSessionJson,
         gives([](const ApiClient& api) { return api.resetPassword("id-7", "new"); }, kSession)},
        {"wallet",
         "GET",
         "/me/wallet",
         {},
         kToken,
         {},
         R"({"diamonds": 30, "gift:rose": 2})",
         gives([](const ApiClient& api) { return api.wallet(); },
               Wallet{{"diamonds", 30}, {"gift:rose", 2}})},
        {"stats",
         "GET",
         "/me/stats",
         {},
         kToken,
         {},
         R"({"rating": 1000.9, "wins": 4})",
         gives([](const ApiClient& api) { return api.stats(); },
               PlayerStatsView{.rating = 1000, .wins = 4})},
        {"playLimit",
         "GET",
         "/me/play-limit",
         {},
         kToken,
         {},
         R"({"limit": 5, "used": 5, "remaining": 0, "canPlay": false})",
         gives([](const ApiClient& api) { return api.playLimit(); },
               PlayAllowanceView{.limit = 5, .used = 5, .canPlay = false})},
        {"vipStatus",
         "GET",
         "/me/vip",
         {},
         kToken,
         {},
         R"({"active": true, "granted": 2, "until": "2027-01-01T00:00:00Z"})",
         gives([](const ApiClient& api) { return api.vipStatus(); },
               VipStatus{.active = true, .granted = 2, .until = utc(2027, 1, 1, 0)})},
        {"vipGiftStock",
         "GET",
         "/me/vip/gifts",
         {},
         kToken,
         {},
         R"({"stock": 3})",
         gives([](const ApiClient& api) { return api.vipGiftStock(); }, qint64{3})},
        {"honors",
         "GET",
         "/honors",
         {},
         none,
         {},
         R"({"categories": [{"id": "wins"}]})",
         gives([](const ApiClient& api) { return api.honors(); },
               HonorsBoard{.categories = {HonorCategoryBoard{.id = "wins"}}})},
        {"deleteAccount",
         "DELETE",
         "/me",
         {},
         kToken,
         {},
         R"({"deleted": true})",
         gives([](const ApiClient& api) { return api.deleteAccount(); },
               Json::parse(R"({"deleted": true})"))},
        {"putDeviceToken",
         "POST",
         "/me/device-token",
         {},
         kToken,
         R"({"token":"dev-1","platform":"android"})",
         "{}",
         [](const ApiClient& api) { runSync(api.putDeviceToken("dev-1")); },
         [](const ApiClient& api) { runSync(api.putDeviceToken("dev-1")); }},
        {"removeDeviceToken",
         "POST",
         "/me/device-token/remove",
         {},
         kToken,
         R"({"token":"dev-1"})",
         "{}",
         [](const ApiClient& api) { runSync(api.removeDeviceToken("dev-1")); },
         [](const ApiClient& api) { runSync(api.removeDeviceToken("dev-1")); }},
    };
}

namespace {

TEST(AccountApi, EveryOperationOnTheWire) {
    expectRowsOnTheWire(accountRows());
}

// Every row except the two device-token ones must pass a server error on to the caller.
TEST(AccountApi, ErrorsPassOnExceptFromTheDeviceTokenOperations) {
    expectRowsPassErrorsOn(accountRows());
}

TEST(AccountApi, RepliesThatCannotBeRead) {
    // Each pair names a row and a reply that must fail to decode: either a token or player is
    // missing, or a member has the wrong JSON type, such as a quoted number for the gift stock.
    expectDecodeFailures(accountRows(), {
                                            {"login", R"({"player": {}})"},  // no token
                                            {"login", R"({"token": "t"})"},  // no player
                                            {"register", R"({"token": "t", "player": "p1"})"},
                                            {"resetPassword", R"({"token": null, "player": {}})"},
                                            {"wallet", R"({"diamonds": true})"},
                                            {"stats", R"({"rank": "pro"})"},
                                            {"playLimit", R"({"passUntil": 1700000000})"},
                                            {"vipStatus", R"({"until": false})"},
                                            {"vipGiftStock", R"({"stock": "3"})"},
                                            {"honors", R"({"categories": [{"entries": [7]}]})"},
                                        });
}

// Both device-token calls must finish without throwing in two cases: against the port from
// refusedPort() with a 2 s timeout, and against a back end that takes the request but never
// answers, with a 100 ms timeout.
TEST(AccountApi, DeviceTokenCallsEndQuietlyWithoutAnyBackEnd) {
    using namespace std::chrono_literals;
    const ApiClient unreachable(
        ApiConfig::fromOrigin(QStringLiteral("http://127.0.0.1:%1/vorlen").arg(refusedPort())), 2s);
    runSync(unreachable.putDeviceToken("dev-1"));
    runSync(unreachable.removeDeviceToken("dev-1"));
    FakeBackend silent;
    silent.on("POST", "/me/device-token", ScriptedReply::noAnswer());
    runSync(ApiClient(silent.config(), 100ms).putDeviceToken("dev-1"));
}

TEST(AccountRecords, DecodedFromRecordedReplies) {
    // Each recorded file is decoded and compared whole. empty.json must decode to each record's
    // defaults, and the minimal login reply to a default AuthSession.
    checkRecordedReplies({
        {"account/login.full.json",
         [](const Json& r) {
             // Unlike kSessionJson, the full login reply carries isNew and a welcome wallet.
             EXPECT_EQ(
                 decodeAuthSession(r),
                 (AuthSession{.token = "tok-9",
                              .player = kPlayer,
                              .isNew = true,
                              .welcome = {{"diamonds", 50}, {"gift:rose", 0}, {"gift:tea", 2}}}));
         }},
        {"account/login.minimal.json",
         [](const Json& r) { EXPECT_EQ(decodeAuthSession(r), AuthSession{}); }},
        {"account/stats.full.json",
         [](const Json& r) { EXPECT_EQ(decodePlayerStatsView(r), kStats); }},
        {"empty.json",
         [](const Json& r) { EXPECT_EQ(decodePlayerStatsView(r), PlayerStatsView{}); }},
        {"account/play-limit.full.json",
         [](const Json& r) {
             EXPECT_EQ(decodePlayAllowanceView(r),
                       (PlayAllowanceView{.limit = 5,
                                          .used = 2,
                                          .remaining = 3,
                                          .canPlay = false,
                                          .passUntil = utc(2026, 12, 15, 8),
                                          .graceUntil = std::nullopt,
                                          .trialAvailable = true,
                                          .bonus = 1}));
         }},
        // Nothing sent: play is open, with no pass, grace or trial.
        {"empty.json",
         [](const Json& r) { EXPECT_EQ(decodePlayAllowanceView(r), PlayAllowanceView{}); }},
        {"account/vip.full.json",
         [](const Json& r) {
             EXPECT_EQ(decodeVipStatus(r),
                       (VipStatus{.active = true,
                                  .granted = 300,
                                  .until = utc(2026, 12, 31, 23),
                                  .wallet = {{"diamonds", 900}, {"gift:vip_box", 3}}}));
         }},
        {"empty.json", [](const Json& r) { EXPECT_EQ(decodeVipStatus(r), VipStatus{}); }},
        {"account/wallet.full.json",
         [](const Json& r) {
             EXPECT_EQ(
                 decodeWallet(r),
                 (Wallet{
                     {"diamonds", 1250}, {"gift:rose", 4}, {"gift:camel", 12}, {"gift:car", 0}}));
         }},
        {"empty.json", [](const Json& r) { EXPECT_TRUE(decodeWallet(r).isEmpty()); }},
        {"account/honors.full.json",
         [](const Json& r) {
             const HonorsBoard board = decodeHonorsBoard(r);
             ASSERT_EQ(board.categories.size(), 2);
             EXPECT_EQ(board.categories[0],
                       (HonorCategoryBoard{.id = "wins",
                                           .label = "Victoires",
                                           .title = QString::fromUtf8("🏆 Roi des tables"),
                                           .unit = "victoires",
                                           .entries = {{.rank = 1,
                                                        .playerId = "p7",
                                                        .name = QString::fromUtf8("Aïcha"),
                                                        .avatarUrl = "/a/p7.png",
                                                        .value = 41},
                                                       {.rank = 2,
                                                        .playerId = "p1",
                                                        .name = QString::fromUtf8("سيدي"),
                                                        .avatarUrl = {},
                                                        .value = 39}}}));
             // topTitleOf gives the first title in a player's list. It gives nothing for a null
             // list, an empty list or an unknown player, and categoryById gives nothing when no id
             // is passed.
             EXPECT_EQ(board.titles.value("p7"), (QStringList{"wins", "streak"}));
             EXPECT_EQ(board.topTitleOf("p7"), "wins");
             EXPECT_EQ(board.topTitleOf("p1"), std::nullopt);  // null list
             EXPECT_EQ(board.topTitleOf("p3"), std::nullopt);  // empty list
             EXPECT_EQ(board.topTitleOf("nobody"), std::nullopt);
             EXPECT_EQ(board.categoryById(QString("streak"))->label, QString::fromUtf8("Série"));
             EXPECT_EQ(board.categoryById(QString("none")), std::nullopt);
             EXPECT_EQ(board.categoryById(std::nullopt), std::nullopt);
         }},
        {"empty.json", [](const Json& r) { EXPECT_EQ(decodeHonorsBoard(r), HonorsBoard{}); }},
    });

    // Each wrong-type file must make its decoder raise a decode error.
    expectDecodeErrors({
        {"account/login.wrong-type.json", [](const Json& r) { decodeAuthSession(r); }},
        {"account/stats.wrong-type.json", [](const Json& r) { decodePlayerStatsView(r); }},
        {"account/play-limit.wrong-type.json", [](const Json& r) { decodePlayAllowanceView(r); }},
        {"account/vip.wrong-type.json", [](const Json& r) { decodeVipStatus(r); }},
        {"account/wallet.wrong-type.json", [](const Json& r) { decodeWallet(r); }},
        {"account/honors.wrong-type.json", [](const Json& r) { decodeHonorsBoard(r); }},
    });
}

TEST(AccountRecords, AccountPlayerWritesSevenMembersInOrderAndReadsThemBack) {
    EXPECT_EQ(toJsonBytes(kPlayer.toJson()), kPlayerJson);
    // Decoding the player's own JSON must give back an equal player, so writing and reading agree
    // member by member.
    EXPECT_EQ(decodeAccountPlayer(kPlayer.toJson()), kPlayer);
}

// Names and titles of 100,000 letters arrive cut to what the home can lay out at once; the
// token, which is never shown, is kept whole.
TEST(AccountRecords, LongNamesAndTitlesOfTheStartUpRepliesAreCut) {
    // One letter, QChar(0x0628), repeated 100,000 times and turned into UTF-8 for the JSON text.
    const std::string letters = QString(100000, QChar(0x0628)).toStdString();
    const std::string token(20000, 't');
    const auto quoted = [](const std::string& text) { return '"' + text + '"'; };
    const Json session = parseJson(R"({"token":)" + quoted(token) + R"(,"player":{"displayName":)" +
                                   quoted(letters) + R"(,"tag":)" + quoted(letters) +
                                   R"(,"city":)" + quoted(letters) + "}}");
    const AuthSession decoded = decodeAuthSession(session);
    // The token is kept whole, even at 20,000 characters.
    EXPECT_EQ(decoded.token, QString::fromStdString(token));
    for (const QString& name :
         {decoded.player.displayName, decoded.player.tag, decoded.player.city})
        EXPECT_EQ(name, QString(decode::kMaxNameLength - 1, QChar(0x0628)) + QChar(0x2026));

    const Json stats = parseJson(R"({"rank":{"title":)" + quoted(letters) + R"(,"nextTitle":)" +
                                 quoted(letters) + "}}");
    const PlayerRankView rank = *decodePlayerStatsView(stats).rank;
    // Rank titles are cut to kMaxTitleLength characters. Only their length is checked here.
    EXPECT_EQ(rank.title.size(), decode::kMaxTitleLength);
    EXPECT_EQ(rank.nextTitle.size(), decode::kMaxTitleLength);

    const Json honors =
        parseJson(R"({"categories":[{"label":)" + quoted(letters) + R"(,"title":)" +
                  quoted(letters) + R"(,"entries":[{"name":)" + quoted(letters) + "}]}]}");
    // QList::value(0) yields a default category when none was decoded, so a lost category shows up
    // as a size mismatch, not an out-of-range read.
    const HonorCategoryBoard category = decodeHonorsBoard(honors).categories.value(0);
    EXPECT_EQ(category.label.size(), decode::kMaxTitleLength);
    EXPECT_EQ(category.title.size(), decode::kMaxTitleLength);
    // Entry names follow the name cap, while the category label and title follow the title cap.
    EXPECT_EQ(category.entries.value(0).name.size(), decode::kMaxNameLength);
}

// 20,000 categories froze the home, which made a tile for each, and 20,000 entries froze the
// full board; the first ones, in the order received, are kept and the rest is not read.
TEST(AccountRecords, LongHonourListsAreCutToTheirBounds) {
    // Builds `count` objects, each keyed by its index as text and holding one empty entry, then
    // appends a bare 3. That 3 is not an object, so decoding passes only if reading stops at the
    // bound before it.
    const auto many = [](int count, const char* key) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{key, std::to_string(i)}, {"entries", Json::array({Json::object()})}});
        list.push_back(3);  // past the bound: never read, so no unreadable reply
        return list;
    };
    // Each case holds a trace name, the reply, the bound the list must be cut to, and a function
    // that lists the ids or names kept.
    const struct {
        const char* what;
        Json reply;
        qsizetype most;
        std::function<QStringList(const HonorsBoard&)> kept;
    } cases[] = {
        {"categories", Json{{"categories", many(20000, "id")}}, HonorsBoard::kMostCategories,
         [](const HonorsBoard& board) {
             QStringList ids;
             for (const HonorCategoryBoard& category : board.categories) ids << category.id;
             return ids;
         }},
        {"entries", Json{{"categories", Json::array({{{"entries", many(20000, "name")}}})}},
         HonorCategoryBoard::kMostEntries,
         [](const HonorsBoard& board) {
             QStringList names;
             for (const HonorRow& row : board.categories.value(0).entries) names << row.name;
             return names;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList kept = c.kept(decodeHonorsBoard(c.reply));
        // Exactly the bound is kept, and kept[i] equal to i shows the kept items are the first
        // ones, in the order received.
        ASSERT_EQ(kept.size(), c.most);
        for (qsizetype i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], QString::number(i));
    }
}

// emoji() must give the text before the first space and titleText() the text after it. A title
// with no space gives the whole text for both, and a leading space gives an empty emoji.
TEST(AccountRecords, EmojiAndTitleTextOfACategoryTitle) {
    const struct {
        const char* title;
        const char* emoji;
        const char* titleText;
    } cases[] = {
        {"🏆 Roi des tables", "🏆", "Roi des tables"},
        {"Champion", "Champion", "Champion"},
        {"", "", ""},
        {" Roi", "", "Roi"},
    };
    for (const auto& c : cases) {
        const HonorCategoryBoard category{.title = QString::fromUtf8(c.title)};
        EXPECT_EQ(category.emoji(), QString::fromUtf8(c.emoji)) << c.title;
        EXPECT_EQ(category.titleText(), QString::fromUtf8(c.titleText)) << c.title;
    }
}

}  // namespace
}  // namespace vorlen::test
