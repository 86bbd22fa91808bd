#include "app/ui/kit/network_images.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

#include "app/ui/kit/scope.h"

namespace vorlen {

namespace {

QNetworkAccessManager* ownManager(QObject* parent) {
    auto* network = new QNetworkAccessManager(parent);
    auto* cache = new QNetworkDiskCache(network);
    // The cache names its files itself (hashed), so an address never becomes a file name.
    cache->setCacheDirectory(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("pictures"));
    cache->setMaximumCacheSize(32 * 1024 * 1024);
    network->setCache(cache);
    return network;
}

// The formats a picture may have, told by their signature. Every other format Qt knows stays
// unread: an SVG renders, and an SVGZ inflates, without bound.
QByteArray pictureFormat(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (bytes.startsWith("\xff\xd8\xff")) return "jpeg";
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return "webp";
    return {};
}

}  // namespace

QImage NetworkImages::decode(const QByteArray& bytes) {
    const QByteArray format = pictureFormat(bytes);
    if (format.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(64);  // megabytes: a tiny file cannot claim a huge canvas
    return reader.read();
}

NetworkImages::NetworkImages(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), _network(network ? network : ownManager(this)), _images(64) {}

NetworkImages* NetworkImages::of(const QWidget* widget) {
    const AppScope* scope = AppScope::maybeOf(widget);
    return scope ? scope->images : nullptr;
}

QImage NetworkImages::cached(const QUrl& url) const {
    const QImage* image = _images.object(url);
    return image ? *image : QImage();
}

void NetworkImages::fetch(const QUrl& url, QObject* context, std::function<void(QImage)> done) {
    if (const QImage* image = _images.object(url)) {
        done(*image);
        return;
    }
    auto& waiters = _waiting[url];
    waiters.push_back({context, std::move(done)});
    if (waiters.size() > 1) return;  // already on its way

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = _network->get(request);
    reply->setProperty("pictureUrl", url);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxBytes || total > kMaxBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void NetworkImages::finish(QNetworkReply* reply) {
    reply->deleteLater();
    const QUrl url = reply->property("pictureUrl").toUrl();
    QByteArray bytes;
    if (reply->error() == QNetworkReply::NoError) bytes = reply->read(kMaxBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxBytes) {
        deliver(url, QImage());
        return;
    }
    // Decoding takes its time off the UI thread. The answer is posted to this object, which
    // waits for its decodes before it goes; a posted answer it never read goes with it.
    _decoders.start([this, url, bytes] {
        QImage image = decode(bytes);
        QMetaObject::invokeMethod(
            this, [this, url, image = std::move(image)] { deliver(url, image); },
            Qt::QueuedConnection);
    });
}

void NetworkImages::deliver(const QUrl& url, const QImage& image) {
    if (!image.isNull()) _images.insert(url, new QImage(image), 1);
    const auto waiters = _waiting.take(url);
    for (const auto& waiter : waiters) {
        if (waiter.context) waiter.done(image);
    }
}

}  // namespace vorlen
