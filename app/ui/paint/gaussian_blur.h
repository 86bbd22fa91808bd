#pragma once

#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

namespace vorlen {

// Blurs a premultiplied ARGB image in place with a separable Gaussian of the given sigma
// (in pixels); the kernel reaches 3 sigma each way and pixels beyond the edges are transparent.
void gaussianBlur(QImage& image, double sigma);

// A soft shape: `draw` paints into a transparent image of `size` device pixels, which is then
// blurred by `sigma`. Wide blurs are computed at a reduced resolution and scaled back, which
// looks the same and costs a fraction of the time.
QImage softLayer(QSize size, double sigma, const std::function<void(QPainter&)>& draw);

}  // namespace vorlen
