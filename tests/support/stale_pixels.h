#pragma once

#include <QImage>
#include <QRect>

namespace vorlen::test {

// Where `shown` keeps something that `expected` no longer shows: the bounding box of the 2 x 2
// blocks whose four pixels all differ by more than a few levels. A single differing row is left
// out (a clipped paint may draw a scaled card's edge row a little differently where the clip's
// bands meet, and the next frame redraws it), and so is a card drawn through its transform while
// its turned copy was still being made: it differs from the copy by a few levels at most.
QRect staleArea(const QImage& shown, const QImage& expected);

}  // namespace vorlen::test
