#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace vorlen {

// Pictures from the network (avatars, news and store pictures), one per window's services:
// one access manager with a disk cache, one request per address however many views wait for
// it, and the decoded pictures kept in memory. Requests carry no credentials, follow
// same-origin redirects only, give up after kTimeoutMs and are cut off past kMaxBytes. Only
// PNG, JPEG and WebP pictures are decoded, off the UI thread and within an allocation limit.
class NetworkImages : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    static constexpr int kTimeoutMs = 15000;

    // Uses `network` (not owned) when given, else a manager of its own with a disk cache.
    explicit NetworkImages(QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);
    // The loader of the services `widget` is under; nullptr outside them (nothing is fetched).
    static NetworkImages* of(const QWidget* widget);

    // The decoded picture at `url` if it is already here.
    QImage cached(const QUrl& url) const;
    // Calls `done` with the picture (a null image when it cannot be had), unless `context` is
    // gone by then. An already decoded picture is handed over at once.
    void fetch(const QUrl& url, QObject* context, std::function<void(QImage)> done);

    // The picture in `bytes` when it is a PNG, JPEG or WebP within the limits, else null.
    static QImage decode(const QByteArray& bytes);

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(QImage)> done;
    };
    void finish(QNetworkReply* reply);
    void deliver(const QUrl& url, const QImage& image);

    QNetworkAccessManager* _network;
    QCache<QUrl, QImage> _images;
    QHash<QUrl, std::vector<Waiter>> _waiting;
    // Decodes in flight. Last member, so it goes first: its end waits for them, and none
    // outlives this object (or the application it answers through).
    QThreadPool _decoders;
};

}  // namespace vorlen
