#pragma once

#include <QList>
#include <QString>

#include "app/net/json.h"

namespace vorlen {

// A news item of the home screen.
struct NewsView {
    QString title = {};
    QString body = {};

    friend bool operator==(const NewsView&, const NewsView&) = default;
};

// A home banner.
struct BannerView {
    QString image = {};  // the picture's path or URL

    friend bool operator==(const BannerView&, const BannerView&) = default;
};

// The editorial content of the home screen. A home shows a few banners and a few dozen news
// items; a reply beyond these bounds is cut to them, so that a broken server cannot make the
// home build a page for each of thousands of banners.
struct HomeContent {
    static constexpr qsizetype kMostBanners = 20;
    static constexpr qsizetype kMostNews = 200;

    QList<BannerView> banners = {};
    QList<NewsView> news = {};

    friend bool operator==(const HomeContent&, const HomeContent&) = default;
};

// Where players reach support.
struct SupportContacts {
    QString email = {};
    QString whatsapp = {};  // a number, as received

    friend bool operator==(const SupportContacts&, const SupportContacts&) = default;
};

HomeContent decodeHomeContent(const Json& reply);
SupportContacts decodeSupportContacts(const Json& reply);

}  // namespace vorlen
