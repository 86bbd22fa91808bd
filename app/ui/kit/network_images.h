#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace vorlen {

class HttpManagers;

// Pictures from the network (avatars, news and store pictures), one per window's services:
// access managers with a disk cache, as the API's (a picture server that holds a manager's
// thread leaves it to that request: see HttpManagers), one request per address however many
// views wait for it, and the decoded pictures kept in memory within kCacheBytes. Requests carry no
// credentials, follow same-origin redirects only, give up after kTimeoutMs and are cut off past
// kMaxBytes. Only PNG, JPEG and WebP pictures are decoded, off the UI thread, screened first
// (PNG metadata dropped, JPEG scans counted), within a canvas budget whatever their shape and to
// the size they are shown at, cut to the middle of a picture far longer than its box: views of
// one picture at one size share one decoded copy.
class NetworkImages : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    static constexpr int kTimeoutMs = 15000;
    static constexpr qsizetype kCacheBytes = 24 * 1024 * 1024;
    // The box a picture is decoded for when its view gives none, in device pixels.
    static constexpr int kDefaultSide = 256;

    // Uses `network` (not owned) when given, else managers of its own with a disk cache.
    explicit NetworkImages(QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);
    // Decodes still queued are dropped; one running ends at its next read of the file.
    ~NetworkImages() override;
    // The loader of the services `widget` is under; nullptr outside them (nothing is fetched).
    static NetworkImages* of(const QWidget* widget);

    // The decoded picture at `url` for a box of `box` device pixels, if it is already here.
    QImage cached(const QUrl& url, QSize box = {}) const;
    // Calls `done` with the picture decoded to cover `box` (device pixels; kDefaultSide square
    // when empty), or a null image when it cannot be had, unless `context` is gone by then. An
    // already decoded picture is handed over at once.
    void fetch(const QUrl& url, QObject* context, std::function<void(QImage)> done, QSize box = {});
    // The bytes the decoded pictures kept here take.
    qsizetype cachedBytes() const { return _images.totalCost(); }

    // The picture in `bytes` when it is a PNG, JPEG or WebP within the limits, else null; with
    // a `box`, scaled down to cover it and cut to its middle at most twice the box's size. A
    // decode stops early once `cancelled` is set.
    static QImage decode(const QByteArray& bytes, QSize box = {},
                         const std::atomic_bool* cancelled = nullptr);

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(QImage)> done;
    };
    void finish(QNetworkReply* reply);
    void deliver(const QString& key, QImage image);

    // The manager given, else null and the own ones.
    QNetworkAccessManager* _network;
    std::shared_ptr<HttpManagers> _managers;
    // By address and box: one picture at one size.
    QCache<QString, QImage> _images;
    QHash<QString, std::vector<Waiter>> _waiting;
    // Set when this object goes, so that a decode running then gives up.
    std::shared_ptr<std::atomic_bool> _closing = std::make_shared<std::atomic_bool>(false);
    // Decodes in flight. Last member, so it goes first: its end waits for the running ones, and
    // none outlives this object (or the application it answers through).
    QThreadPool _decoders;
};

}  // namespace vorlen
