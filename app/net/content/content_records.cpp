/*
 * Turns the replies for home content and support contacts into records. The ids and dates of news
 * items and banners are checked to be text but not kept. firstRecords keeps at most kMostNews news
 * items and kMostBanners banners.
 */
#include "app/net/content/content_records.h"

#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

NewsView decodeNews(const Json& object) {
    NewsView news;
    // The id is validated only, because NewsView has no field for it.
    decode::validateOnly(object, "id", decode::JsonKind::Text);
    news.title = decode::text(object, "title");
    news.body = decode::text(object, "body");
    decode::validateOnly(object, "createdAt", decode::JsonKind::Text);
    return news;
}

BannerView decodeBanner(const Json& object) {
    decode::validateOnly(object, "id", decode::JsonKind::Text);
    return BannerView{.image = decode::text(object, "image")};
}

}  // namespace

HomeContent decodeHomeContent(const Json& reply) {
    HomeContent content;
    content.news = decode::firstRecords(reply, "news", decodeNews, HomeContent::kMostNews);
    content.banners =
        decode::firstRecords(reply, "banners", decodeBanner, HomeContent::kMostBanners);
    return content;
}

SupportContacts decodeSupportContacts(const Json& reply) {
    SupportContacts support;
    support.whatsapp = decode::text(reply, "whatsapp");
    support.email = decode::text(reply, "email");
    return support;
}

}  // namespace vorlen
