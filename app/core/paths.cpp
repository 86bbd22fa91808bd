/*
 * Builds paths under the "data" folder beside the executable, such as data/assets/sfx/card.mp3 for
 * an asset.
 */
#include "app/core/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace vorlen {

QString dataDir() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

QString assetPath(const QString& relative) {
    return QDir(dataDir()).filePath(QStringLiteral("assets/") + relative);
}

}  // namespace vorlen
