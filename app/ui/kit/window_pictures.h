#pragma once

class QPainter;
class QWidget;

namespace vorlen {

class PictureCaches;

// The picture caches of the window `widget` is in, or nullptr outside any scope.
PictureCaches* picturesOf(const QWidget* widget);
// The picture caches of the window whose widget `painter` paints (also into a grab), or
// nullptr when it paints something else or outside any scope.
PictureCaches* windowPicturesOf(const QPainter& painter);
// The same caches, or the ones in use when there are none (nullptr: nothing is kept).
PictureCaches* picturesFor(const QPainter& painter);

}  // namespace vorlen
