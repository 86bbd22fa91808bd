/*
 * Blurs premultiplied ARGB images with a separable Gaussian. kernelFor() builds a normalised
 * one-dimensional kernel, and blurPass() runs it along the rows and then along the columns of the
 * same pixel buffer, in place. softLayer() draws a shape into a transparent image, shrunk when the
 * blur is wide, blurs it there through gaussianBlur(), and enlarges the result back to the
 * requested size.
 */
#include "app/ui/paint/gaussian_blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorlen {

namespace {

std::vector<float> kernelFor(double sigma) {
    // The radius is 3 sigma rounded up, at least 1. Sigma 1.5 gives radius 5 and 11 taps; sigma
    // 0.1 still gives radius 1 and 3 taps.
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<float> kernel(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[i + radius] = static_cast<float>(v);
        sum += v;
    }
    // Dividing by the sum makes the taps add to 1, so a uniform area keeps its value.
    for (float& v : kernel) v = static_cast<float>(v / sum);
    return kernel;
}

// One pass over `count` lines of `length` pixels; `stride` steps along a line, `lineStep`
// from one line to the next (both in pixels).
void blurPass(quint32* data, int length, int count, qsizetype stride, qsizetype lineStep,
              const std::vector<float>& kernel) {
    const int radius = static_cast<int>(kernel.size() / 2);
    // The line is copied to floats first because the pass writes its results back into the very
    // pixels it reads.
    std::vector<float> line(4 * static_cast<size_t>(length));
    for (int n = 0; n < count; ++n) {
        quint32* start = data + n * lineStep;
        for (int i = 0; i < length; ++i) {
            const quint32 p = start[i * stride];
            line[4 * i + 0] = static_cast<float>(p >> 24);
            line[4 * i + 1] = static_cast<float>((p >> 16) & 0xff);
            line[4 * i + 2] = static_cast<float>((p >> 8) & 0xff);
            line[4 * i + 3] = static_cast<float>(p & 0xff);
        }
        for (int i = 0; i < length; ++i) {
            float acc[4] = {0, 0, 0, 0};
            // At the edges, taps that would fall outside are skipped without renormalising, so
            // missing neighbours count as transparent and the edges fade.
            const int from = std::max(0, i - radius);
            const int to = std::min(length - 1, i + radius);
            for (int j = from; j <= to; ++j) {
                const float k = kernel[j - i + radius];
                const float* px = &line[4 * j];
                acc[0] += k * px[0];
                acc[1] += k * px[1];
                acc[2] += k * px[2];
                acc[3] += k * px[3];
            }
            auto channel = [](float v) {
                return static_cast<quint32>(std::clamp(std::lround(v), 0L, 255L));
            };
            // Rounding can leave a colour channel a step above alpha; premultiplied data forbids
            // it.
            const quint32 a = channel(acc[0]);
            const quint32 r = std::min(a, channel(acc[1]));
            const quint32 g = std::min(a, channel(acc[2]));
            const quint32 b = std::min(a, channel(acc[3]));
            start[i * stride] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

void gaussianBlur(QImage& image, double sigma) {
    if (sigma <= 0 || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto kernel = kernelFor(sigma);
    auto* data = reinterpret_cast<quint32*>(image.bits());
    const qsizetype rowPixels = image.bytesPerLine() / 4;
    // Rows come first: stride 1 along a row and one row of bytesPerLine/4 pixels to the next. The
    // column pass swaps the two steps. Stepping by bytesPerLine keeps this correct even when rows
    // are padded.
    blurPass(data, image.width(), image.height(), 1, rowPixels, kernel);
    blurPass(data, image.height(), image.width(), rowPixels, 1, kernel);
}

QImage softLayer(QSize size, double sigma, const std::function<void(QPainter&)>& draw) {
    constexpr double kWorkingSigma = 4.0;
    // A sigma above 4 is worked at a scale that brings it down to 4. For example, a 1000 x 500
    // layer with sigma 16 gets scale 0.25, is drawn into 250 x 125 and is blurred with sigma 4.
    const double scale = sigma > kWorkingSigma ? kWorkingSigma / sigma : 1.0;
    const QSize small(std::max(1, static_cast<int>(std::ceil(size.width() * scale))),
                      std::max(1, static_cast<int>(std::ceil(size.height() * scale))));
    QImage image(small, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The painter is scaled by the ratio of the rounded sizes rather than by `scale`, so
        // draw() paints in full-size coordinates and still fills the small image edge to edge.
        p.scale(static_cast<double>(small.width()) / size.width(),
                static_cast<double>(small.height()) / size.height());
        draw(p);
    }
    gaussianBlur(image, sigma * scale);
    if (small == size) return image;
    // A blurred picture has no detail that a bilinear enlargement could lose; QImage's smooth
    // scaling averages areas and costs many times more on a window-sized layer.
    QImage full(size, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter p(&full);
        // Source mode copies the blurred pixels, alpha included, instead of blending them over the
        // transparent fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image);
    }
    return full;
}

}  // namespace vorlen
