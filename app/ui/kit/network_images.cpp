#include "app/ui/kit/network_images.h"

#include <QDir>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

#include "app/net/http_managers.h"
#include "app/ui/kit/picture_screening.h"
#include "app/ui/kit/scope.h"

Q_LOGGING_CATEGORY(lcPictures, "vorlen.pictures")

namespace vorlen {

namespace {

// Megabytes of canvas one decode may allocate, whatever the picture's shape: a tiny file cannot
// claim a huge canvas. A decoder that scales as it reads (PNG, JPEG) allocates only the picture
// it returns; one that does not (WebP) the whole picture. The largest box fits.
constexpr int kCanvasLimitMb = 16;
// Megabytes of coefficients a progressive JPEG may hold until its last scan.
constexpr int kJpegFrameLimitMb = 64;
// A picture is kept cut to at most this many times its box along its longer side: views crop
// to their box's centre, and a picture as long as a ribbon would otherwise be kept whole.
constexpr int kMostBoxesLong = 2;
// Boxes are rounded up to this step, so that views of nearly the same size share a picture.
constexpr int kBoxStep = 32;
constexpr int kLargestSide = 2048;
// Decodes at once: what is left queued when the window goes is dropped, not waited for.
constexpr int kDecodeThreads = 2;

void keepOnDisk(QNetworkAccessManager& network) {
    auto* cache = new QNetworkDiskCache(&network);
    // The cache names its files itself (hashed), so an address never becomes a file name.
    cache->setCacheDirectory(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("pictures"));
    cache->setMaximumCacheSize(32 * 1024 * 1024);
    network.setCache(cache);
}

// The formats a picture may have, told by their signature. Every other format Qt knows stays
// unread: an SVG renders, and an SVGZ inflates, without bound.
QByteArray pictureFormat(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (bytes.startsWith("\xff\xd8\xff")) return "jpeg";
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return "webp";
    return {};
}

QSize boxFor(QSize box) {
    if (box.isEmpty()) return {NetworkImages::kDefaultSide, NetworkImages::kDefaultSide};
    const auto step = [](int side) {
        return std::min(kLargestSide, (std::max(side, 1) + kBoxStep - 1) / kBoxStep * kBoxStep);
    };
    return {step(box.width()), step(box.height())};
}

QString keyOf(const QUrl& url, QSize box) {
    return url.toString(QUrl::FullyEncoded) + u'@' + QString::number(box.width()) + u'x' +
           QString::number(box.height());
}

// The file as the decoder reads it: it runs dry once `cancelled` is set, and the decoder ends
// as on a truncated file. Not a QBuffer, whose memory some decoders read directly.
class CancellableFile : public QIODevice {
public:
    CancellableFile(QByteArray bytes, const std::atomic_bool* cancelled)
        : _bytes(std::move(bytes)), _cancelled(cancelled) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return _bytes.size(); }

protected:
    qint64 readData(char* data, qint64 most) override {
        if (_cancelled && _cancelled->load(std::memory_order_relaxed)) return -1;
        const qint64 count = std::min(most, _bytes.size() - pos());
        if (count <= 0) return 0;
        std::memcpy(data, _bytes.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray _bytes;
    const std::atomic_bool* _cancelled;
};

// The middle of `image`, at most `most` in each direction.
QImage centreOf(const QImage& image, QSize most) {
    if (image.width() <= most.width() && image.height() <= most.height()) return image;
    const QSize kept = image.size().boundedTo(most);
    return image.copy(QRect(
        QPoint((image.width() - kept.width()) / 2, (image.height() - kept.height()) / 2), kept));
}

// The body of a finished reply, or nothing when it passes `most` bytes. It is read into a buffer
// of its own size: one of `most` bytes would be a mapping of its own (the heap maps anything over
// 128 KB), made, faulted in and unmapped on the UI thread for every avatar of a list.
std::optional<QByteArray> bodyOf(QNetworkReply& reply, qint64 most) {
    const qint64 told = reply.bytesAvailable();
    if (told > most) return std::nullopt;
    QByteArray bytes(told, Qt::Uninitialized);
    const qint64 read = told > 0 ? reply.read(bytes.data(), told) : 0;
    if (read < 0) return std::nullopt;
    bytes.truncate(read);
    // A reply that inflates as it is read tells less than it holds: the rest comes in pieces.
    constexpr qint64 kPieceBytes = 64 * 1024;
    while (true) {
        const QByteArray piece = reply.read(kPieceBytes);
        if (piece.isEmpty()) return bytes;
        if (bytes.size() + piece.size() > most) return std::nullopt;
        bytes += piece;
    }
}

}  // namespace

QImage NetworkImages::decode(const QByteArray& bytes, QSize box,
                             const std::atomic_bool* cancelled) {
    const QByteArray format = pictureFormat(bytes);
    if (format.isEmpty()) return {};
    QByteArray screened = bytes;
    if (format == "png") {
        auto pixels = PictureScreening::pngPixelsOnly(bytes);
        if (!pixels) return {};
        screened = std::move(*pixels);
    } else if (format == "jpeg" &&
               (PictureScreening::jpegScanCount(bytes) > PictureScreening::kMaxJpegScans ||
                PictureScreening::jpegFrameBytes(bytes) > qint64(kJpegFrameLimitMb) << 20)) {
        return {};  // the decoder's own buffers are not within the allocation limit
    }
    try {
        CancellableFile file(std::move(screened), cancelled);
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(false);
        reader.setAllocationLimit(kCanvasLimitMb);
        const QSize full = reader.size();
        if (!full.isValid()) return {};
        // Covers the box, never larger than the file's own size.
        QSize canvas = full;
        if (!box.isEmpty() && (full.width() > box.width() || full.height() > box.height())) {
            QSize scaled = full.scaled(box, Qt::KeepAspectRatioByExpanding);
            scaled = scaled.boundedTo(full).expandedTo({1, 1});
            reader.setScaledSize(scaled);
            if (reader.supportsOption(QImageIOHandler::ScaledSize)) canvas = scaled;
        }
        // Counted at four bytes a pixel whatever the file's own depth: that is what the
        // picture becomes when it is painted.
        if (qint64(canvas.width()) * canvas.height() * 4 > qint64(kCanvasLimitMb) << 20) return {};
        const QImage image = reader.read();
        return box.isEmpty() ? image : centreOf(image, box * kMostBoxesLong);
    } catch (const std::exception& e) {
        // Out of memory on one picture leaves it unshown; the program goes on.
        qCWarning(lcPictures) << "picture not decoded:" << e.what();
    } catch (...) {
        qCWarning(lcPictures) << "picture not decoded";
    }
    return {};
}

NetworkImages::NetworkImages(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent),
      _network(network),
      _managers(network ? nullptr : std::make_shared<HttpManagers>(keepOnDisk)),
      _images(kCacheBytes) {
    _decoders.setMaxThreadCount(kDecodeThreads);
}

NetworkImages::~NetworkImages() {
    _decoders.clear();
    _closing->store(true);
}

NetworkImages* NetworkImages::of(const QWidget* widget) {
    const AppScope* scope = AppScope::maybeOf(widget);
    return scope ? scope->images : nullptr;
}

QImage NetworkImages::cached(const QUrl& url, QSize box) const {
    const QImage* image = _images.object(keyOf(url, boxFor(box)));
    return image ? *image : QImage();
}

void NetworkImages::fetch(const QUrl& url, QObject* context, std::function<void(QImage)> done,
                          QSize box) {
    box = boxFor(box);
    const QString key = keyOf(url, box);
    if (const QImage* image = _images.object(key)) {
        done(*image);
        return;
    }
    auto& waiters = _waiting[key];
    waiters.push_back({context, std::move(done)});
    if (waiters.size() > 1) return;  // already on its way

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setTransferTimeout(kTimeoutMs);
    // The request co-owns its manager, which a retired one outlives.
    const std::shared_ptr<QNetworkAccessManager> network =
        _network ? std::shared_ptr<QNetworkAccessManager>(std::shared_ptr<void>(), _network)
                 : _managers->current();
    QNetworkReply* reply = network->get(request);
    if (_managers) HttpManagers::watch(_managers, reply);
    reply->setProperty("pictureKey", key);
    reply->setProperty("pictureBox", box);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxBytes || total > kMaxBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, network] { finish(reply); });
}

void NetworkImages::finish(QNetworkReply* reply) {
    reply->deleteLater();
    const QString key = reply->property("pictureKey").toString();
    const QSize box = reply->property("pictureBox").toSize();
    std::optional<QByteArray> body;
    if (reply->error() == QNetworkReply::NoError) body = bodyOf(*reply, kMaxBytes);
    if (!body || body->isEmpty()) {
        deliver(key, QImage());
        return;
    }
    const QByteArray bytes = std::move(*body);
    // Decoding takes its time off the UI thread. The answer is posted to this object, which
    // waits for its running decodes before it goes; a posted answer it never read goes with it.
    _decoders.start([this, key, box, bytes, closing = _closing] {
        QImage image = decode(bytes, box, closing.get());
        if (closing->load()) return;
        QMetaObject::invokeMethod(
            this, [this, key, image = std::move(image)] { deliver(key, image); },
            Qt::QueuedConnection);
    });
}

void NetworkImages::deliver(const QString& key, QImage image) {
    // Every picture handed out is one the cache holds and counts: a view never keeps more
    // than the cache's bytes of its own.
    if (!image.isNull() && !_images.insert(key, new QImage(image), image.sizeInBytes()))
        image = QImage();
    const auto waiters = _waiting.take(key);
    for (const auto& waiter : waiters) {
        if (waiter.context) waiter.done(image);
    }
}

}  // namespace vorlen
