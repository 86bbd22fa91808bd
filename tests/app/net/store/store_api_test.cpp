/*
 * Checks the store and mission calls of ApiClient and their decoders. storeRows is a table of rows
 * in the same shape as the social one: each row gives the request expected on the wire, a canned
 * reply and the value the call must give, and the shared helpers replay it for the wire, error and
 * decode-failure checks. The remaining tests decode recorded reply files and test the percentage
 * and ratio helpers of the view types, including at the ends of the 64-bit range. One test checks
 * that each list decoder stops at its bound without reading past it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/net/store/store_api.h"
#include "tests/app/net/operation_rows.h"

namespace vorlen::test {

// The four catalogue reads go out with no token, while buying, claiming, subscribing and missions
// need kToken. Worked cases: buyTicket with no suggestVip gives false, and claimTrial sends {} and
// gives the passUntil time. buyGiftBundle's wallet keeps the gift:rose entry beside diamonds, and
// claimMission with empty stats gives default stats.
QList<OperationRow> storeRows() {
    const std::optional<QByteArray> none;
    return {
        {"tickets",
         "GET",
         "/store/tickets",
         {},
         none,
         {},
         R"({"tickets": [{"id": "pass24", "price": 30, "hours": 24}]})",
         gives([](const ApiClient& api) { return api.tickets(); },
               QList<TicketView>{{.id = "pass24", .price = 30, .hours = 24}})},
        {"giftBundles",
         "GET",
         "/store/gift-bundles",
         {},
         none,
         {},
         R"({"bundles": [{"id": "b1", "gift": "rose"}]})",
         gives([](const ApiClient& api) { return api.giftBundles(); },
               QList<GiftBundleView>{{.id = "b1", .gift = "rose"}})},
        {"diamondPacks",
         "GET",
         "/store/diamond-packs",
         {},
         none,
         {},
         R"({"packs": [{"id": "p", "base": 100, "total": 100}]})",
         gives([](const ApiClient& api) { return api.diamondPacks(); },
               QList<DiamondPackView>{{.base = 100, .total = 100}})},
        {"vipPlans",
         "GET",
         "/store/vip",
         {},
         none,
         {},
         R"({"plans": [{"id": "month"}]})",
         gives([](const ApiClient& api) { return api.vipPlans(); },
               QList<VipPlanView>{{.id = "month"}})},
        {"buyTicket",
         "POST",
         "/me/tickets/buy",
         {},
         kToken,
         R"({"ticket":"pass24"})",
         R"({"wallet": {"diamonds": 5}, "passUntil": "2026-12-15T12:00:00Z"})",
         gives([](const ApiClient& api) { return api.buyTicket("pass24"); },
               TicketPurchase{.passUntil = utc(2026, 12, 15, 12),
                              .suggestVip = false,
                              .wallet = Wallet{{"diamonds", 5}}})},
        {"claimTrial",
         "POST",
         "/me/tickets/trial",
         {},
         kToken,
         "{}",
         R"({"passUntil": "2026-12-14T18:00:00Z"})",
         gives([](const ApiClient& api) { return api.claimTrial(); }, utc(2026, 12, 14, 18))},
        {"buyGiftBundle",
         "POST",
         "/me/gift-bundles/buy",
         {},
         kToken,
         R"({"bundle":"b1"})",
         R"({"wallet": {"diamonds": 5, "gift:rose": 10}})",
         gives([](const ApiClient& api) { return api.buyGiftBundle("b1"); },
               std::optional<Wallet>(Wallet{{"diamonds", 5}, {"gift:rose", 10}}))},
        {"subscribeVip",
         "POST",
         "/me/vip/subscribe",
         {},
         kToken,
         R"({"plan":"month"})",
         R"({"until": "2027-01-13T12:00:00Z"})",
         gives([](const ApiClient& api) { return api.subscribeVip("month"); },
               VipSubscription{.until = utc(2027, 1, 13, 12)})},
        {"missions",
         "GET",
         "/me/missions",
         {},
         kToken,
         {},
         R"({"missions": [{"id": "m1"}]})",
         gives([](const ApiClient& api) { return api.missions(); },
               QList<MissionView>{{.id = "m1"}})},
        {"claimMission",
         "POST",
         "/me/missions/claim",
         {},
         kToken,
         R"({"mission":"m1"})",
         R"({"stats": {}})",
         gives([](const ApiClient& api) { return api.claimMission("m1"); },
               MissionClaim{.stats = PlayerStatsView{}})},
    };
}

namespace {

TEST(StoreApi, EveryOperationOnTheWire) {
    expectRowsOnTheWire(storeRows());
}

TEST(StoreApi, ErrorsPassOn) {
    expectRowsPassErrorsOn(storeRows());
}

// A reply fails when a member has the wrong type, or when passUntil is not a date, as with "soon".
// A reply holding only an empty wallet also fails for buyTicket and subscribeVip, as {} does for
// claimTrial.
TEST(StoreApi, RepliesThatCannotBeRead) {
    expectDecodeFailures(storeRows(), {
                                          {"tickets", R"({"tickets": [[]]})"},
                                          {"giftBundles", R"({"bundles": [{"emoji": 1}]})"},
                                          {"diamondPacks", R"({"packs": [{"bonus": "1"}]})"},
                                          {"vipPlans", R"({"plans": "month"})"},
                                          {"buyTicket", R"({"wallet": {}})"},
                                          {"buyTicket", R"({"passUntil": "soon"})"},
                                          {"claimTrial", "{}"},
                                          {"buyGiftBundle", R"({"wallet": {"diamonds": "5"}})"},
                                          {"subscribeVip", R"({"wallet": {}})"},
                                          {"missions", R"({"missions": [{"period": 1}]})"},
                                          {"claimMission", R"({"stats": {"rating": "1"}})"},
                                      });
}

// Each recorded file is decoded and compared whole, and the checks after a list try the helpers on
// the decoded values.
TEST(StoreRecords, DecodedFromRecordedReplies) {
    checkRecordedReplies({
        {"store/tickets.full.json",
         [](const Json& r) {
             EXPECT_EQ(decodeTickets(r),
                       (QList<TicketView>{{.id = "pass24", .price = 30, .hours = 24},
                                          {.id = "pass168", .price = 150, .hours = 168}}));
         }},
        {"store/gift-bundles.full.json",
         [](const Json& r) {
             const QList<GiftBundleView> bundles = decodeGiftBundles(r);
             EXPECT_EQ(bundles, (QList<GiftBundleView>{{.id = "b1",
                                                        .gift = "rose",
                                                        .emoji = QString::fromUtf8("🌹"),
                                                        .qty = 10,
                                                        .price = 150,
                                                        .fullPrice = 200},
                                                       {.id = "b2",
                                                        .gift = "tea",
                                                        .emoji = QString::fromUtf8("🎁"),
                                                        .qty = 5,
                                                        .price = 50}}));
             // discountPct is the share of fullPrice saved: (200 - 150) / 200 = 25%. Without a
             // full price it is 0.
             EXPECT_EQ(bundles[0].discountPct(), 25);
             EXPECT_EQ(bundles[1].discountPct(), 0);  // no full price
         }},
        {"store/diamond-packs.full.json",
         [](const Json& r) {
             const QList<DiamondPackView> packs = decodeDiamondPacks(r);
             EXPECT_EQ(packs, (QList<DiamondPackView>{
                                  {.price = 500, .base = 100, .bonus = 0, .total = 100},
                                  {.price = 4000, .base = 1000, .bonus = 125, .total = 1125}}));
             // bonusPct is bonus over base: 125 / 1000 = 12.5%, which rounds to 13.
             EXPECT_EQ(packs[1].bonusPct(), 13);  // 12.5 rounds up
         }},
        {"store/vip-plans.full.json",
         [](const Json& r) {
             EXPECT_EQ(decodeVipPlans(r),
                       (QList<VipPlanView>{
                           {.id = "month", .price = 300, .days = 30, .monthlyDiamonds = 100},
                           {.id = "year", .price = 3000, .days = 365, .monthlyDiamonds = 150}}));
         }},
        {"store/missions.full.json",
         [](const Json& r) {
             const QList<MissionView> missions = decodeMissions(r);
             EXPECT_EQ(missions, (QList<MissionView>{
                                     {.id = "m1",
                                      .period = "daily",
                                      .target = 5,
                                      .progress = 7,
                                      .xp = 50,
                                      .diamonds = 10,
                                      .claimed = false,
                                      .claimable = true},
                                     {.id = "m2", .period = "weekly", .target = 20, .progress = 4},
                                     {.id = "m3"}}));
             // ratio is progress over target, capped at 1.0 (7 of 5 here). 4 of 20 gives 0.2, and
             // a missing target gives 0.0 rather than a division by zero.
             EXPECT_EQ(missions[0].ratio(), 1.0);  // beyond the target
             EXPECT_EQ(missions[1].ratio(), 0.2);
             EXPECT_EQ(missions[2].ratio(), 0.0);  // no target
         }},
        {"store/buy-ticket.full.json",
         [](const Json& r) {
             EXPECT_EQ(decodeTicketPurchase(r),
                       (TicketPurchase{.passUntil = utc(2026, 12, 15, 12),
                                       .suggestVip = true,
                                       .wallet = Wallet{{"diamonds", 70}, {"gift:rose", 1}}}));
         }},
        // A purchase without a wallet says nothing of the wallet.
        {"store/buy-ticket.minimal.json",
         [](const Json& r) {
             // Without a wallet the purchase keeps the default wallet and suggestVip stays false.
             EXPECT_EQ(decodeTicketPurchase(r), TicketPurchase{.passUntil = utc(2026, 12, 15, 12)});
         }},
        {"store/subscribe-vip.full.json",
         [](const Json& r) {
             EXPECT_EQ(decodeVipSubscription(r),
                       (VipSubscription{.until = utc(2027, 1, 13, 12),
                                        .wallet = Wallet{{"diamonds", 0}}}));
         }},
        {"store/claim-mission.full.json",
         [](const Json& r) {
             EXPECT_EQ(
                 decodeMissionClaim(r),
                 (MissionClaim{
                     .stats = PlayerStatsView{.rating = 1200, .level = 3, .levelProgress = 0.5},
                     .wallet = Wallet{{"diamonds", 80}}}));
         }},
        {"empty.json",
         [](const Json& r) {
             EXPECT_EQ(decodeMissionClaim(r), MissionClaim{});
             // A reply with no wallet member gives an empty optional, not an empty wallet.
             EXPECT_EQ(decodePurchaseWallet(r), std::nullopt);
             EXPECT_TRUE(decodeTickets(r).isEmpty());
             EXPECT_TRUE(decodeGiftBundles(r).isEmpty());
             EXPECT_TRUE(decodeDiamondPacks(r).isEmpty());
             EXPECT_TRUE(decodeVipPlans(r).isEmpty());
             EXPECT_TRUE(decodeMissions(r).isEmpty());
         }},
    });

    // Each wrong-type file must make its decoder throw; only the error is checked.
    expectDecodeErrors({
        {"store/tickets.wrong-type.json", [](const Json& r) { decodeTickets(r); }},
        {"store/gift-bundles.wrong-type.json", [](const Json& r) { decodeGiftBundles(r); }},
        {"store/diamond-packs.wrong-type.json", [](const Json& r) { decodeDiamondPacks(r); }},
        {"store/vip-plans.wrong-type.json", [](const Json& r) { decodeVipPlans(r); }},
        {"store/missions.wrong-type.json", [](const Json& r) { decodeMissions(r); }},
        {"store/buy-ticket.wrong-type.json", [](const Json& r) { decodeTicketPurchase(r); }},
        {"store/subscribe-vip.wrong-type.json", [](const Json& r) { decodeVipSubscription(r); }},
        {"store/claim-mission.wrong-type.json", [](const Json& r) { decodeMissionClaim(r); }},
    });
}

// Halves round away from zero on both signs: 3 of 8 saves 62.5%, which gives 63, and a bonus of -3
// on 8 is -37.5%, which gives -38. A price above the full price gives a negative discount.
TEST(StoreRecords, PercentagesRoundHalvesAwayFromZeroAndStayInRange) {
    EXPECT_EQ((GiftBundleView{.price = 150, .fullPrice = 200}.discountPct()), 25);
    EXPECT_EQ((GiftBundleView{.price = 3, .fullPrice = 8}.discountPct()), 63);  // 62.5
    EXPECT_EQ((GiftBundleView{.price = 250, .fullPrice = 200}.discountPct()), -25);
    EXPECT_EQ((DiamondPackView{.base = 8, .bonus = -3}.bonusPct()), -38);  // -37.5
    // Members at the ends of the 64-bit range must not overflow.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // Here fullPrice - price is 2·kMax, which does not fit in 64 bits, yet the result must be
    // exactly 200. A bonus of kMax on a base of 1 would be 100·kMax and must come out as kMax.
    EXPECT_EQ((GiftBundleView{.price = -kMax, .fullPrice = kMax}.discountPct()), 200);
    EXPECT_EQ((DiamondPackView{.base = 1, .bonus = kMax}.bonusPct()), kMax);
    // A negative target counts as no target and gives 0.0, even though progress is positive.
    EXPECT_EQ((MissionView{.target = -5, .progress = 5}.ratio()), 0.0);
}

// 100,000 tickets or 20,000 missions made their screens build a row for each and froze them.
// Each list keeps its first records in the order received; what lies past its bound is never
// read, not even an element that is no object.
TEST(StoreRecords, EachListIsCutToItsBound) {
    // One entry per list decoder: the reply member holding the list, its bound, and a function
    // giving how many records were kept and the number the last one carries.
    struct Bounded {
        const char* key;
        qsizetype most;
        // How many records were kept and the number the last one carries.
        std::function<std::pair<qsizetype, qint64>(const Json&)> kept;
    };
    // Wraps a decoder and a field reader; an empty result gives -1 so it cannot be taken for a
    // kept record numbered 0.
    const auto keptOf = [](auto decode, auto number) {
        return [decode, number](const Json& reply) {
            const auto records = decode(reply);
            return std::pair{records.size(), records.isEmpty() ? -1 : number(records.back())};
        };
    };
    const QList<Bounded> lists{
        {"tickets", kMostTickets, keptOf(decodeTickets, [](const auto& r) { return r.price; })},
        {"bundles", kMostGiftBundles,
         keptOf(decodeGiftBundles, [](const auto& r) { return r.price; })},
        {"packs", kMostDiamondPacks,
         keptOf(decodeDiamondPacks, [](const auto& r) { return r.price; })},
        {"plans", kMostVipPlans, keptOf(decodeVipPlans, [](const auto& r) { return r.price; })},
        {"missions", kMostMissions, keptOf(decodeMissions, [](const auto& r) { return r.xp; })},
    };
    for (const Bounded& list : lists) {
        // Names the list in any failure reported inside this pass of the loop.
        SCOPED_TRACE(list.key);
        Json items = Json::array();
        // Record i carries i in both price and xp, so the last kept record must carry most - 1.
        // The trailing 7 is no object and would fail decoding if it were read.
        for (qsizetype i = 0; i < 1000; ++i) items.push_back({{"price", i}, {"xp", i}});
        items.push_back(7);
        EXPECT_EQ(list.kept(Json{{list.key, items}}), std::pair(list.most, list.most - 1));
        // A list within its bound is kept whole.
        items.erase(items.begin() + list.most, items.end());
        EXPECT_EQ(list.kept(Json{{list.key, items}}), std::pair(list.most, list.most - 1));
    }
}

}  // namespace
}  // namespace vorlen::test
