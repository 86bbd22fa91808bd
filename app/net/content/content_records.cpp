#include "app/net/content/content_records.h"

#include "app/net/reply_decoding.h"

#include <algorithm>

namespace vorlen {
namespace {

NewsView decodeNews(const Json& object) {
    NewsView news;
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

// The first `most` elements of a list member, each an object; the rest is never read.
template <typename Record>
QList<Record> firstRecords(const Json& reply, std::string_view key,
                           Record (*decodeOne)(const Json&), qsizetype most) {
    QList<Record> records;
    const Json* list = decode::listMember(reply, key);
    if (!list) return records;
    records.reserve(std::min(qsizetype(list->size()), most));
    for (const Json& element : *list) {
        if (records.size() == most) break;
        decode::requireObjectElement(element, key);
        records.append(decodeOne(element));
    }
    return records;
}

}  // namespace

HomeContent decodeHomeContent(const Json& reply) {
    HomeContent content;
    content.news = firstRecords(reply, "news", decodeNews, HomeContent::kMostNews);
    content.banners = firstRecords(reply, "banners", decodeBanner, HomeContent::kMostBanners);
    return content;
}

SupportContacts decodeSupportContacts(const Json& reply) {
    SupportContacts support;
    support.whatsapp = decode::text(reply, "whatsapp");
    support.email = decode::text(reply, "email");
    return support;
}

}  // namespace vorlen
