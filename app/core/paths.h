#pragma once

#include <QString>

namespace vorlen {

// The folder that holds the app library and assets: "data" beside the program.
QString dataDir();
// An asset's file path, e.g. assetPath("sfx/card.mp3").
QString assetPath(const QString& relative);

}  // namespace vorlen
