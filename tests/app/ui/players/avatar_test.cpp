/*
 * Tests for how avatar pictures are addressed, labelled and fetched. avatarAddress joins a server
 * path to a configured base and refuses paths that could leave it; PlayerAvatar::initialOf picks
 * the fallback letter shown without a picture; NetworkImages fetches, caps and decodes pictures.
 * CountingNetwork sits under NetworkImages, recording every request and sending each to a local
 * port so that every fetch fails without leaving the machine, while FakeBackend serves real
 * answers to check decoding and the size cap. AvatarPicture ties the path check to the fetch, so
 * only paths under the base ever reach the network.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include "app/l10n/app_localizations.h"
#include "app/net/api_config.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/players/avatar_address.h"
#include "app/ui/players/player_avatar.h"
#include "tests/support/fake_backend.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

// Each case traces one path through avatarAddress. A trailing slash on the base changes nothing.
// An empty path, a scheme-relative "//host" path, a full URL and a path carrying a query each give
// nothing. A leading "@" is appended as plain text to the base's path rather than read as a user
// part. Dot segments, percent-encoded ones included, are resolved but stop at the base's path, so
// the result never climbs above it.
TEST(AvatarAddressTest, PathsStayUnderTheConfiguredBase) {
    const QUrl base("https://api.example/vorlen");
    const QUrl slashed("https://api.example/vorlen/");
    struct Case {
        QUrl base;
        QString path;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {base, "/avatars/p1.png", QString("https://api.example/vorlen/avatars/p1.png")},
        {slashed, "/avatars/p1.png", QString("https://api.example/vorlen/avatars/p1.png")},
        {base, "", std::nullopt},
        {base, "//evil.example/x.png", std::nullopt},
        {base, "https://evil.example/x.png", std::nullopt},
        {base, "/redirect?to=http://evil.example", std::nullopt},
        {base, "@evil.example/x.png", QString("https://api.example/vorlen@evil.example/x.png")},
        {base, "/../../outside.png", QString("https://api.example/vorlen/outside.png")},
        {base, "/%2e%2e/outside.png", QString("https://api.example/vorlen/outside.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(avatarAddress(c.base, c.path), c.expected);
    }
}

// initialOf returns the first user-perceived character after leading blanks. Each of these counts
// as one character: a base letter with its combining marks (the Arabic damma, the acute after
// "e"), a whole ZWJ family sequence, both regional indicators of a flag, and an emoji with its
// skin-tone modifier.
TEST(AvatarInitialTest, FirstUserPerceivedCharacter) {
    const AppLocalizationsFr fr;
    const AppLocalizationsAr ar;
    struct Case {
        QString name;
        QString initial;
    };
    const Case cases[] = {
        {"Lemine", "L"},
        {"  amal", "a"},
        {QString::fromUtf8("مُحَمَّد"), QString::fromUtf8("مُ")},  // letter + damma
        {QString::fromUtf8("👨‍👩‍👧 Famille"),
         QString::fromUtf8("👨‍👩‍👧")},                         // one ZWJ sequence
        {QString::fromUtf8("🇲🇷 Nouakchott"), QString::fromUtf8("🇲🇷")},     // a flag pair
        {QString::fromUtf8("👍🏽ok"), QString::fromUtf8("👍🏽")},  // skin tone
        {QString::fromUtf8("e\u0301tienne"), QString::fromUtf8("e\u0301")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(PlayerAvatar::initialOf(c.name, fr), c.initial);
    }
    // A blank or empty name gives a question mark in the localization's own form: the Latin one
    // from the French texts, the Arabic one from the Arabic texts.
    EXPECT_EQ(PlayerAvatar::initialOf("   ", fr), "?");
    EXPECT_EQ(PlayerAvatar::initialOf("", ar), QString::fromUtf8("؟"));
}

// Counts what the avatars ask of the network and lets every request fail.
class CountingNetwork : public QNetworkAccessManager {
public:
    // requests counts each createRequest call, and seen keeps each request as NetworkImages built
    // it, before its address is swapped, so the tests can read its headers and attributes.
    int requests = 0;
    QList<QNetworkRequest> seen;

protected:
    // Copies the request, points the copy at a local address on port 1 and hands it to the base
    // manager. The operation and body pass through unchanged, so the reply fails without any
    // outside traffic.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        ++requests;
        seen << request;
        QNetworkRequest nowhere(request);
        nowhere.setUrl(QUrl("http://127.0.0.1:1/none.png"));
        return QNetworkAccessManager::createRequest(op, nowhere, data);
    }
};

// The second fetch of the same URL, made at once, adds no request: the count stays 1 while both
// callbacks still run, the first with a null image from the failed reply. The one recorded request
// has no authorization header, uses NetworkImages::kTimeoutMs as its transfer timeout and only
// allows same-origin redirects.
TEST(NetworkImagesTest, OneRequestPerAddressWithoutCredentialsAndFailureGivesNoPicture) {
    CountingNetwork network;
    NetworkImages images(&network);
    QObject owner;
    int calls = 0;
    // got starts as a non-null 1x1 image, so the null check below proves the callback replaced it
    // with the failed fetch's result.
    QImage got(1, 1, QImage::Format_ARGB32);
    const QUrl url("https://api.example/vorlen/avatars/p1.png");
    images.fetch(url, &owner, [&](QImage image) { ++calls, got = image; });
    images.fetch(url, &owner, [&](QImage) { ++calls; });
    ASSERT_TRUE(test::until([&] { return calls == 2; }));
    EXPECT_EQ(network.requests, 1);
    EXPECT_TRUE(got.isNull());
    EXPECT_FALSE(network.seen.first().hasRawHeader("authorization"));
    EXPECT_EQ(network.seen.first().transferTimeout(), NetworkImages::kTimeoutMs);
    EXPECT_EQ(network.seen.first().attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              QNetworkRequest::SameOriginRedirectPolicy);
}

// Encodes a red ARGB picture of the given size in the named format into memory, giving the exact
// bytes a server would send for such a file.
QByteArray pictureBytes(QSize size, const char* format = "PNG") {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Fetches the backend's origin plus path through a fresh manager and NetworkImages and returns
// what the callback was given. The until wait keeps owner and images alive until the callback has
// run.
QImage fetchFrom(test::FakeBackend& backend, const QString& path) {
    QNetworkAccessManager network;
    NetworkImages images(&network);
    QObject owner;
    bool done = false;
    QImage got;
    images.fetch(QUrl(backend.origin() + path), &owner, [&](QImage image) {
        done = true;
        got = image;
    });
    EXPECT_TRUE(test::until([&] { return done; }));
    return got;
}

// ok.png decodes to 64x64. big.png is the same picture followed by kMaxBytes zero bytes, so it
// would still decode but exceeds the cap and must give nothing. An unscripted path gives nothing
// too. Every request the backend saw is then checked for a missing authorization header.
TEST(NetworkImagesTest, PicturesDecodeAndOversizedOrMissingOnesGiveNothing) {
    test::FakeBackend backend;
    test::ScriptedReply small = test::ScriptedReply::json(200, pictureBytes({64, 64}));
    small.contentType = "image/png";
    backend.on("GET", "/avatars/ok.png", small);
    // A valid picture padded past the cap (decoders ignore what follows the image's end).
    test::ScriptedReply big = test::ScriptedReply::json(
        200, pictureBytes({64, 64}) + QByteArray(NetworkImages::kMaxBytes, '\0'));
    big.contentType = "image/png";
    backend.on("GET", "/avatars/big.png", big);

    EXPECT_EQ(fetchFrom(backend, "/avatars/ok.png").size(), QSize(64, 64));
    EXPECT_TRUE(fetchFrom(backend, "/avatars/big.png").isNull());
    EXPECT_TRUE(fetchFrom(backend, "/avatars/missing.png").isNull());
    for (const auto& request : backend.requests())
        EXPECT_TRUE(request.header("authorization").isNull());
}

// The SVG below, gzipped: an SVGZ picture.
const char kSvgz[] =
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x75\x8c\x5b\x0a\x80\x20"
    "\x10\x00\xaf\x22\x7b\x00\x57\x2a\xfa\x08\xf5\x32\x69\xae\x60\x0f"
    "\x74\x69\x3b\x7e\x8f\xff\xfe\x06\x66\x18\xdb\xce\xa4\xae\xb5\x6c"
    "\xcd\x01\x31\x1f\x13\xa2\x88\x68\xe9\xf5\x5e\x13\x76\xc6\x18\x7c"
    "\x0a\x50\x92\x03\x93\x83\x71\x00\x45\x31\x27\xe2\x8f\xbd\xad\x71"
    "\xe6\x1f\xa9\x96\x5c\x8a\x83\x1a\x03\xa0\xb7\xef\xc6\xdf\xd1\x82"
    "\xbb\xbe\x6e\x00\x00\x00";
// A 1x1 GIF.
const char kGif[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";

// decode accepts PNG, JPEG and WebP only. SVG, SVGZ, GIF, BMP, an SVG behind a PNG signature, and
// empty bytes all give a null image.
TEST(NetworkImagesTest, OnlyPngJpegAndWebpAreDecoded) {
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                           R"(<rect width="64" height="64" fill="red"/></svg>)";
    const struct {
        const char* name;
        QByteArray bytes;
        bool decoded;
    } cases[] = {
        {"png", pictureBytes({8, 8}, "PNG"), true},
        {"jpeg", pictureBytes({8, 8}, "JPEG"), true},
        {"webp", pictureBytes({8, 8}, "WEBP"), true},
        // Formats Qt would read on its own, and an SVG behind a PNG's name.
        {"svg", svg, false},
        {"svgz", QByteArray(kSvgz, sizeof kSvgz - 1), false},
        {"gif", QByteArray(kGif, sizeof kGif - 1), false},
        {"bmp", pictureBytes({8, 8}, "BMP"), false},
        {"png signature, svg inside", "\x89PNG\r\n\x1a\n" + svg, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetworkImages::decode(c.bytes).isNull(), !c.decoded);
        // Each of them is a picture Qt reads when left to guess.
        if (!c.bytes.isEmpty() && !c.bytes.startsWith("\x89PNG")) {
            EXPECT_FALSE(QImage::fromData(c.bytes).isNull());
        }
    }
}

// setPath with an empty, scheme-relative or absolute path sends nothing, leaving a null image at
// opacity 0. A path under the base makes exactly one request, to the current ApiConfig's httpBase
// plus the path. Setting that same path again makes no second request.
TEST(AvatarPictureTest, OnlyPathsUnderTheBaseReachTheNetwork) {
    CountingNetwork network;
    NetworkImages images(&network);
    QObject owner;
    for (const QString& path :
         {QString(""), QString("//evil.example/a.png"), QString("https://evil.example/a.png")}) {
        AvatarPicture picture;
        picture.setPath(path, &owner, nullptr, &images);
        EXPECT_TRUE(picture.image().isNull());
        EXPECT_EQ(picture.opacity(0), 0);
    }
    EXPECT_EQ(network.requests, 0);

    AvatarPicture picture;
    picture.setPath("/avatars/p1.png", &owner, nullptr, &images);
    ASSERT_EQ(network.requests, 1);
    EXPECT_EQ(network.seen.first().url().toString(),
              ApiConfig::current().httpBase().toString() + "/avatars/p1.png");
    // The same path again asks nothing more.
    picture.setPath("/avatars/p1.png", &owner, nullptr, &images);
    EXPECT_EQ(network.requests, 1);
}

}  // namespace
}  // namespace vorlen
