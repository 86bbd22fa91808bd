#include "app/ui/kit/picture_screening.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "app/ui/kit/network_images.h"
#include "tests/support/fake_backend.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

quint32 crc32Of(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32Of(type + data));
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QImage filled(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// A PNG with `extra` chunks right after its header chunk.
QByteArray pngWith(const QByteArray& extra, QSize size = {1, 1}) {
    QByteArray png = encoded(filled(size), "PNG");
    return png.insert(8 + 25, extra);
}

// A zTXt chunk: its text deflated, as the decoder would inflate it.
QByteArray compressedText(const QByteArray& keyword, const QByteArray& text) {
    return chunk("zTXt", keyword + '\0' + '\0' + qCompress(text).mid(4));
}

TEST(PictureScreeningTest, TextAndProfileChunksNeverReachTheDecoder) {
    const struct {
        const char* name;
        QByteArray chunk;
    } cases[] = {
        {"zTXt", compressedText("Comment", "deflated text")},
        {"tEXt", chunk("tEXt", QByteArray("Comment\0plain text", 18))},
        {"iTXt", chunk("iTXt", QByteArray("Comment\0\0\0\0\0international text", 30))},
        // Many of them, as a file of a few KB may hold: each inflates on its own.
        {"many zTXt",
         QByteArray(compressedText("Comment", QByteArray(64 * 1024, 'x'))).repeated(64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = pngWith(c.chunk);
        // Left to itself, the decoder reads the text.
        EXPECT_FALSE(QImage::fromData(png, "PNG").text("Comment").isEmpty());
        const QImage image = NetworkImages::decode(png);
        ASSERT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::darkCyan));
        EXPECT_TRUE(image.textKeys().isEmpty());
        EXPECT_FALSE(PictureScreening::pngPixelsOnly(png)->contains("Comment"));
    }
}

TEST(PictureScreeningTest, APngWhoseChunksDoNotHoldIsRefused) {
    const QByteArray png = encoded(filled({4, 4}), "PNG");
    const qsizetype iend = png.size() - 12;
    QByteArray longChunk = png;
    longChunk.replace(33, 4, bigEndian(0x7FFFFFF0u));  // a length past the file's end
    QByteArray notLetters = pngWith(chunk(QByteArray("a\0cd", 4), "x"));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no end chunk", png.first(iend)},
        {"cut in a chunk", png.first(iend - 3)},
        {"length past the end", longChunk},
        {"type not letters", notLetters},
        {"text before the header", png.first(8) + chunk("tEXt", "a\0b") + png.mid(8)},
        {"signature only", png.first(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PictureScreening::pngPixelsOnly(c.bytes).has_value());
        EXPECT_TRUE(NetworkImages::decode(c.bytes).isNull());
    }
    // What is kept holds as it is.
    const auto kept = PictureScreening::pngPixelsOnly(png);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(PictureScreening::pngPixelsOnly(*kept), kept);
}

// The scans of `jpeg` between its first scan and its end, `times` over: each is one more pass.
QByteArray withScansRepeated(const QByteArray& jpeg, int times) {
    const qsizetype firstScan = jpeg.indexOf("\xff\xda");
    const qsizetype secondScan = jpeg.indexOf("\xff\xda", firstScan + 2);
    const qsizetype end = jpeg.lastIndexOf("\xff\xd9");
    const QByteArray later = jpeg.mid(secondScan, end - secondScan);
    return jpeg.first(end) + later.repeated(times) + jpeg.mid(end);
}

TEST(PictureScreeningTest, JpegScansAreCountedAndTooManyAreRefused) {
    const QImage picture = filled({64, 48});
    const QByteArray baseline = encoded(picture, "JPEG");
    const QByteArray progressive = encoded(picture, "JPEG", true);
    EXPECT_EQ(PictureScreening::jpegScanCount(baseline), 1);
    const int scans = PictureScreening::jpegScanCount(progressive);
    EXPECT_GT(scans, 1);
    EXPECT_LE(scans, PictureScreening::kMaxJpegScans);
    EXPECT_EQ(NetworkImages::decode(progressive).size(), picture.size());

    const int times = PictureScreening::kMaxJpegScans / (scans - 1) + 1;
    const QByteArray many = withScansRepeated(progressive, times);
    EXPECT_GT(PictureScreening::jpegScanCount(many), PictureScreening::kMaxJpegScans);
    EXPECT_TRUE(NetworkImages::decode(many).isNull());
    // Cut anywhere, a file is counted as far as it goes.
    for (qsizetype cut = 2; cut < progressive.size(); cut += 97)
        EXPECT_LE(PictureScreening::jpegScanCount(progressive.first(cut)), scans);
}

// `jpeg` with its frame header naming `side` x `side`; its data stays that of the small one.
QByteArray withFrameSide(QByteArray jpeg, quint16 side) {
    for (const char* frame : {"\xff\xc0", "\xff\xc2"}) {
        const qsizetype at = jpeg.indexOf(frame);
        if (at < 0) continue;
        for (const qsizetype field : {at + 5, at + 7}) {
            jpeg[field] = char(side >> 8);
            jpeg[field + 1] = char(side & 0xFF);
        }
    }
    return jpeg;
}

TEST(PictureScreeningTest, AProgressiveJpegNamingAHugeFrameIsRefused) {
    // A progressive file holds every coefficient of its frame until its last scan: 16000 x
    // 16000 named in a few kilobytes made the decoder take 500 MB per picture, beyond the
    // allocation limit, which counts only the picture it returns.
    const QByteArray progressive = encoded(filled({64, 48}), "JPEG", true);
    const QByteArray baseline = encoded(filled({64, 48}), "JPEG");
    // 8 x 6 blocks of luma, 4 x 3 of each chroma at 4:2:0, 128 bytes each.
    EXPECT_EQ(PictureScreening::jpegFrameBytes(progressive), (48 + 2 * 12) * 128);
    EXPECT_EQ(PictureScreening::jpegFrameBytes(baseline), 0);  // decoded line by line
    const QByteArray huge = withFrameSide(progressive, 16000);
    EXPECT_GT(PictureScreening::jpegFrameBytes(huge), qint64(500) << 20);
    EXPECT_TRUE(NetworkImages::decode(huge, {64, 64}).isNull());
    EXPECT_EQ(PictureScreening::jpegFrameBytes(withFrameSide(baseline, 16000)), 0);
    // Cut anywhere, nothing is read past the end.
    for (qsizetype cut = 2; cut < huge.size(); cut += 41)
        EXPECT_GE(PictureScreening::jpegFrameBytes(huge.first(cut)), 0);
}

TEST(PictureDecodeTest, PicturesDecodeToCoverTheirBoxAndStopWhenCancelled) {
    const QByteArray large = encoded(filled({2000, 1000}), "PNG");
    const struct {
        const char* format;
        QByteArray bytes;
    } files[] = {{"png", large}, {"jpeg", encoded(filled({2000, 1000}), "JPEG")}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.format);
        EXPECT_EQ(NetworkImages::decode(file.bytes, {80, 80}).size(), QSize(160, 80));
        EXPECT_EQ(NetworkImages::decode(file.bytes).size(), QSize(2000, 1000));
        // A box larger than the picture leaves it its own size.
        EXPECT_EQ(NetworkImages::decode(file.bytes, {4000, 4000}).size(), QSize(2000, 1000));
    }
    std::atomic_bool cancelled = true;
    EXPECT_TRUE(NetworkImages::decode(large, {}, &cancelled).isNull());
}

// A one-bit grey PNG: a few kilobytes at any shape, and a one-bit picture when decoded.
QByteArray monoPng(quint32 width, quint32 height) {
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\1\0\0\0\0", 5);
    const QByteArray row(1 + (width + 7) / 8, '\0');
    QByteArray raw;
    raw.reserve(row.size() * height);
    for (quint32 y = 0; y < height; ++y) raw += row;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(raw, 9).mid(4)) + chunk("IEND", {});
}

// A lossless WebP of one colour: every prefix code holds a single symbol, so that its pixels
// take no bits at all and any size fits in a few bytes.
QByteArray plainWebp(int width, int height) {
    QByteArray data;
    int bits = 0;
    const auto put = [&](quint32 value, int count) {
        for (int i = 0; i < count; ++i, ++bits) {
            if (bits % 8 == 0) data.append('\0');
            if ((value >> i) & 1) data[bits / 8] = char(data[bits / 8] | (1 << (bits % 8)));
        }
    };
    put(0x2F, 8);
    put(width - 1, 14);
    put(height - 1, 14);
    put(0, 4);  // no alpha, version 0
    put(0, 3);  // no transform, no colour cache, no meta codes
    for (const int symbol : {120, 40, 200, 255, 0}) {  // green, red, blue, alpha, distance
        put(1, 1);                                     // a simple code...
        put(0, 1);                                     // ...of one symbol...
        put(1, 1);                                     // ...of eight bits
        put(symbol, 8);
    }
    if (data.size() % 2) data.append('\0');
    const auto little = [](quint32 v) {
        const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    const QByteArray body = "VP8L" + little(quint32(data.size())) + data;
    return "RIFF" + little(quint32(4 + body.size())) + "WEBP" + body;
}

// A small file naming a picture whose canvas passes the budget is refused before it is
// decoded, however thin it is and whatever the file's own depth; within the budget the same
// shapes decode, cut to the middle of the box they are shown in.
TEST(PictureDecodeTest, ACanvasBeyondTheBudgetIsRefusedWhateverItsShape) {
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"a ribbon", monoPng(1000000, 16)},
        {"a column", monoPng(16, 1000000)},
        {"a lossless WebP", plainWebp(4000, 4000)},
    };
    for (const auto& file : refused) {
        SCOPED_TRACE(file.what);
        EXPECT_LT(file.bytes.size(), 8 * 1024);
        EXPECT_TRUE(NetworkImages::decode(file.bytes, {64, 64}).isNull());
    }
    EXPECT_EQ(plainWebp(4000, 4000).size(), 34);
    const QImage ribbon = NetworkImages::decode(monoPng(4096, 16), {64, 64});
    EXPECT_EQ(ribbon.size(), QSize(128, 16));
    EXPECT_EQ(NetworkImages::decode(monoPng(16, 4096), {64, 64}).size(), QSize(16, 128));
    const QImage webp = NetworkImages::decode(plainWebp(300, 200), {64, 64});
    EXPECT_EQ(webp.size(), QSize(96, 64));
    EXPECT_EQ(webp.pixelColor(48, 32), QColor(40, 120, 200));
}

// A reply of `body`, whole at once, that notes the most bytes it was asked for by one read.
class ServedReply final : public QNetworkReply {
public:
    ServedReply(const QNetworkRequest& request, QByteArray body, qint64& mostAsked)
        : _body(std::move(body)), _mostAsked(mostAsked) {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(ReadOnly | Unbuffered);
        setFinished(true);
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
    }
    qint64 bytesAvailable() const override { return _body.size() - _at; }
    bool isSequential() const override { return true; }
    void abort() override {}

protected:
    qint64 readData(char* data, qint64 most) override {
        _mostAsked = std::max(_mostAsked, most);
        const qint64 count = std::min(most, _body.size() - _at);
        std::memcpy(data, _body.constData() + _at, size_t(count));
        _at += count;
        return count;
    }

private:
    const QByteArray _body;
    qint64 _at = 0;
    qint64& _mostAsked;
};

class ServingNetwork final : public QNetworkAccessManager {
public:
    QByteArray body;
    qint64 mostAsked = 0;

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override {
        return new ServedReply(request, body, mostAsked);
    }
};

// Each picture of a list was read into a buffer of the largest file allowed: a mapping of two
// megabytes made, faulted in and unmapped on the UI thread per avatar, which held the window
// while a leaderboard's avatars came in. A file is read into a buffer of its own size.
TEST(NetworkImagesReadTest, AFileIsReadIntoABufferOfItsOwnSize) {
    ServingNetwork network;
    NetworkImages images(&network);
    QObject owner;
    const auto fetch = [&](const QString& path) {
        std::optional<QImage> got;
        images.fetch(QUrl(QStringLiteral("http://pictures.test/") + path), &owner,
                     [&](QImage image) { got = image; }, {64, 64});
        EXPECT_TRUE(test::until([&] { return got.has_value(); }));
        return got.value_or(QImage());
    };
    // Noise, so that the file is larger than the heap serves without a mapping of its own.
    QImage noise(300, 300, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed >> 8);
        }
    }
    network.body = encoded(noise, "PNG");
    ASSERT_GT(network.body.size(), 100 * 1024);
    EXPECT_EQ(fetch("a.png").size(), QSize(64, 64));
    EXPECT_EQ(network.mostAsked, network.body.size());
    // A file past the limit is not read at all.
    network.mostAsked = 0;
    network.body = QByteArray(NetworkImages::kMaxBytes + 1, '\0');
    EXPECT_TRUE(fetch("b.png").isNull());
    EXPECT_EQ(network.mostAsked, 0);
}

// Large avatars in small files: each decodes to its box, views of one share one copy, and what
// is kept stays within its bytes however many there are.
TEST(NetworkImagesCacheTest, PicturesAreKeptAtTheirBoxSharedAndWithinTheBytes) {
    test::FakeBackend backend;
    test::ScriptedReply large =
        test::ScriptedReply::json(200, encoded(filled({2000, 2000}), "PNG"));
    large.contentType = "image/png";
    constexpr int kAvatars = 8;
    for (int i = 0; i < kAvatars; ++i)
        backend.on("GET", "/a/" + QByteArray::number(i) + ".png", large);
    QNetworkAccessManager network;
    NetworkImages images(&network);
    QObject owner;
    const auto fetch = [&](int i, QSize box) {
        std::optional<QImage> got;
        images.fetch(
            QUrl(backend.origin() + QStringLiteral("/a/%1.png").arg(i)), &owner,
            [&](QImage image) { got = image; }, box);
        EXPECT_TRUE(test::until([&] { return got.has_value(); }));
        return got.value_or(QImage());
    };
    const QImage first = fetch(0, {64, 64});
    EXPECT_EQ(first.size(), QSize(64, 64));
    const QImage again = fetch(0, {64, 64});
    EXPECT_EQ(again.constBits(), first.constBits());
    EXPECT_EQ(backend.requests().size(), 1);
    // Full size, they pass the cache's bytes together; the cache keeps what fits.
    for (int i = 1; i < kAvatars; ++i) EXPECT_EQ(fetch(i, {2000, 2000}).size(), QSize(2000, 2000));
    EXPECT_LE(images.cachedBytes(), NetworkImages::kCacheBytes);
    EXPECT_GT(images.cachedBytes(), 0);
}

}  // namespace
}  // namespace vorlen
