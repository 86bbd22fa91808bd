#include "app/ui/paint/asset_images.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>

#include "app/core/off_thread.h"
#include "app/core/paths.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen::AssetImages {

namespace {

SpriteCache& decoded() {
    return PictureCaches::current().assets;
}

// Asset paths in the code start with "assets/"; assetPath() resolves paths under that folder.
QImage decode(const QString& path) {
    QString relative = path;
    if (relative.startsWith(QLatin1String("assets/"))) relative.remove(0, 7);
    QImageReader reader(assetPath(relative));
    QImage image = reader.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage get(const QString& assetPath) {
    if (QImage cached = decoded().find(assetPath); !cached.isNull()) return cached;
    const QImage image = decode(assetPath);
    if (!image.isNull()) decoded().put(assetPath, image);
    return image;
}

QImage read(const QString& assetPath) {
    if (QImage cached = decoded().find(assetPath); !cached.isNull()) return cached;
    return decode(assetPath);
}

void fetch(const QString& assetPath, QObject* context, std::function<void(QImage)> done) {
    QPointer<QObject> guard(context);
    auto deliver = [guard, assetPath, done = std::move(done)](const QImage& image) {
        if (!guard) return;
        if (!image.isNull()) decoded().put(assetPath, image);
        done(image);
    };
    if (QImage cached = decoded().find(assetPath); !cached.isNull()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [deliver, cached] { deliver(cached); },
            Qt::QueuedConnection);
        return;
    }
    runOffThread(
        context, [assetPath] { return decode(assetPath); }, deliver);
}

}  // namespace vorlen::AssetImages
