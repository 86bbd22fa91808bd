#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QObject;

namespace vorlen {

// Decoded pictures of the application's assets, kept in the picture caches in use (a window's,
// while it paints); decoded afresh outside any.
namespace AssetImages {

// The picture at an asset path ("assets/VIP/…"), decoded on first use; a null image when the
// file is missing or undecodable.
QImage get(const QString& assetPath);

// The picture as get() gives it, but a picture decoded here is not kept: for a large picture
// drawn only into a picture of its own that is kept instead (the VIP room scaled to the window).
QImage read(const QString& assetPath);

// Starts decoding the picture on a thread of its own, for the next read() of it to take: the
// start asks for the splash's icon while Qt and the window are still starting.
void readAhead(const QString& assetPath);

// Decodes the picture on a worker thread and calls `done` on the UI thread, unless `context`
// is gone by then. A null image means the picture could not be read. The caches in use at the
// call keep it; `context` must not outlive them.
void fetch(const QString& assetPath, QObject* context, std::function<void(QImage)> done);

}  // namespace AssetImages

}  // namespace vorlen
