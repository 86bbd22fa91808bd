#include "app/ui/paint/asset_images.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

#include <future>
#include <map>
#include <mutex>
#include <optional>

#include "app/core/off_thread.h"
#include "app/core/paths.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen::AssetImages {

namespace {

// The decoded pictures of the window painting now; none outside a window's paint.
SpriteCache* decoded() {
    PictureCaches* caches = PictureCaches::inUse();
    return caches ? &caches->assets : nullptr;
}

// Asset paths in the code start with "assets/"; assetPath() resolves paths under that folder.
QString fileOf(const QString& path) {
    QString relative = path;
    if (relative.startsWith(QLatin1String("assets/"))) relative.remove(0, 7);
    return vorlen::assetPath(relative);
}

QImage decodeFile(const QString& file) {
    // Named by its suffix: left to guess, Qt loads every image plugin to ask each about the file.
    QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage decode(const QString& path) {
    return decodeFile(fileOf(path));
}

// Pictures being decoded ahead, by asset path, until read() takes them.
struct PicturesAhead {
    std::mutex mutex;
    std::map<QString, std::future<QImage>> decoding;
};

PicturesAhead& ahead() {
    static PicturesAhead pictures;
    return pictures;
}

std::optional<QImage> takeAhead(const QString& assetPath) {
    std::future<QImage> decoding;
    {
        const std::lock_guard lock(ahead().mutex);
        const auto found = ahead().decoding.find(assetPath);
        if (found == ahead().decoding.end()) return std::nullopt;
        decoding = std::move(found->second);
        ahead().decoding.erase(found);
    }
    return decoding.get();
}

}  // namespace

QImage get(const QString& assetPath) {
    SpriteCache* cache = decoded();
    if (!cache) return decode(assetPath);
    if (QImage cached = cache->find(assetPath); !cached.isNull()) return cached;
    const QImage image = decode(assetPath);
    if (!image.isNull()) cache->put(assetPath, image);
    return image;
}

QImage read(const QString& assetPath) {
    if (std::optional<QImage> early = takeAhead(assetPath)) return *early;
    SpriteCache* cache = decoded();
    if (QImage cached = cache ? cache->find(assetPath) : QImage(); !cached.isNull()) return cached;
    return decode(assetPath);
}

void readAhead(const QString& assetPath) {
    // The file is found here: the application's folder is looked up on the UI thread.
    std::future<QImage> decoding = std::async(std::launch::async, decodeFile, fileOf(assetPath));
    const std::lock_guard lock(ahead().mutex);
    ahead().decoding[assetPath] = std::move(decoding);
}

void fetch(const QString& assetPath, QObject* context, std::function<void(QImage)> done) {
    QPointer<QObject> guard(context);
    // The context belongs to the window whose caches are in use now: they outlive it.
    SpriteCache* cache = decoded();
    auto deliver = [guard, cache, assetPath, done = std::move(done)](const QImage& image) {
        if (!guard) return;
        if (cache && !image.isNull()) cache->put(assetPath, image);
        done(image);
    };
    if (QImage cached = cache ? cache->find(assetPath) : QImage(); !cached.isNull()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [deliver, cached] { deliver(cached); },
            Qt::QueuedConnection);
        return;
    }
    runOffThread(
        context, [assetPath] { return decode(assetPath); }, deliver);
}

}  // namespace vorlen::AssetImages
