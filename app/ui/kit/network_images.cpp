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

QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(64);  // megabytes: a tiny file cannot claim a huge canvas
    return reader.read();
}

}  // namespace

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
    QImage image;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->read(kMaxBytes + 1);
        if (bytes.size() <= kMaxBytes) image = decode(bytes);
    }
    if (!image.isNull()) _images.insert(url, new QImage(image), 1);
    const auto waiters = _waiting.take(url);
    for (const auto& waiter : waiters) {
        if (waiter.context) waiter.done(image);
    }
}

}  // namespace vorlen
