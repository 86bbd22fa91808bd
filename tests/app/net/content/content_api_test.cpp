/*
 * Checks the content operations, the home banners and news and the support contacts. It runs them
 * through the shared operation-row helpers and checks the decoders against recorded and oversized
 * replies. contentRows lists each operation once, and the wire, error-passing and decode-failure
 * tests all read those same rows, so a row added there is covered by all three.
 */
#include <gtest/gtest.h>

#include "app/net/content/content_api.h"
#include "tests/app/net/operation_rows.h"

namespace vorlen::test {

// Each row gives the operation's name, method, path and the reply body sent back. It also holds
// the value that calling its ApiClient method on that reply must yield.
QList<OperationRow> contentRows() {
    const std::optional<QByteArray> none;
    return {
        {"content",
         "GET",
         "/content",
         {},
         none,
         {},
         R"({"banners": [{"image": "/b.png"}], "news": [{"title": "T", "body": "B"}]})",
         gives(
             [](const ApiClient& api) { return api.content(); },
             HomeContent{.banners = {{.image = "/b.png"}}, .news = {{.title = "T", .body = "B"}}})},
        {"support",
         "GET",
         "/support",
         {},
         none,
         {},
         R"({"email": "a@b.test"})",
         gives([](const ApiClient& api) { return api.support(); },
               SupportContacts{.email = "a@b.test"})},
    };
}

namespace {

TEST(ContentApi, EveryOperationOnTheWire) {
    expectRowsOnTheWire(contentRows());
}

TEST(ContentApi, ErrorsPassOn) {
    expectRowsPassErrorsOn(contentRows());
}

TEST(ContentApi, RepliesThatCannotBeRead) {
    // Each pair names a row and a reply whose shape does not fit it: a field of the wrong type, a
    // banner list holding a string, an email given as a list. Each must fail to decode rather than
    // give a record.
    expectDecodeFailures(contentRows(), {
                                            {"content", R"({"news": [{"createdAt": 5}]})"},
                                            {"content", R"({"banners": [{}, "b"]})"},
                                            {"support", R"({"email": ["a@b.test"]})"},
                                        });
}

// Full recorded replies decode to every field, with non-Latin text and markup kept as plain text.
// Wrong-type replies throw decode::DecodeError.
TEST(ContentRecords, DecodedFromRecordedReplies) {
    EXPECT_EQ(decodeHomeContent(recordedReply("content/content.full.json")),
              (HomeContent{
                  .banners = {{.image = "/banners/cup.png"},
                              {.image = "https://cdn.example.test/b2.jpg"}},
                  .news = {{.title = "Nouveau tournoi", .body = QString::fromUtf8("Samedi à 20 h")},
                           {.title = QString::fromUtf8("تحديث"), .body = "<b>texte</b>"}}}));
    EXPECT_EQ(decodeSupportContacts(recordedReply("content/support.full.json")),
              (SupportContacts{.email = "aide@vorlen.test", .whatsapp = "+22236000000"}));
    // Absent fields fall back to the records' defaults, so an empty reply decodes to
    // default-constructed records.
    EXPECT_EQ(decodeHomeContent(recordedReply("empty.json")), HomeContent{});
    EXPECT_EQ(decodeSupportContacts(recordedReply("empty.json")), SupportContacts{});
    EXPECT_THROW(decodeHomeContent(recordedReply("content/content.wrong-type.json")),
                 decode::DecodeError);
    EXPECT_THROW(decodeSupportContacts(recordedReply("content/support.wrong-type.json")),
                 decode::DecodeError);
}

// 100,000 banners made the home build a page for each and froze it; the first ones, in the
// order received, are what a home shows.
TEST(ContentRecords, AReplyIsCutToTheBannersAndNewsAHomeShows) {
    // A thousand entries of each, more than either limit, so the decoder has to drop the tail.
    Json banners = Json::array();
    for (int i = 0; i < 1000; ++i) banners.push_back({{"image", "/b/" + std::to_string(i)}});
    Json news = Json::array();
    for (int i = 0; i < 1000; ++i) news.push_back({{"title", std::to_string(i)}});
    const HomeContent content = decodeHomeContent(Json{{"banners", banners}, {"news", news}});
    // Exactly the limits remain. Entry i has image "/b/i", so a last image of
    // "/b/(kMostBanners-1)" shows the first entries are kept in their order.
    ASSERT_EQ(content.banners.size(), HomeContent::kMostBanners);
    ASSERT_EQ(content.news.size(), HomeContent::kMostNews);
    EXPECT_EQ(content.banners.front().image, "/b/0");
    EXPECT_EQ(content.banners.back().image, QString("/b/%1").arg(HomeContent::kMostBanners - 1));
    EXPECT_EQ(content.news.back().title, QString::number(HomeContent::kMostNews - 1));
}

}  // namespace
}  // namespace vorlen::test
