#pragma once

class QPainter;

namespace vorlen {

class PictureCaches;

// The picture caches of the window whose widget `painter` paints (also into a grab), or
// nullptr when it paints something else or outside any scope.
PictureCaches* windowPicturesOf(const QPainter& painter);
// The same caches, or the installed ones when there are none: what painters draw through.
PictureCaches& picturesFor(const QPainter& painter);

}  // namespace vorlen
