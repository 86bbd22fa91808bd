#pragma once

#include <QImage>
#include <QSizeF>

#include <functional>
#include <memory>

#include "app/ui/table/table_config.h"

class QPainter;
class QRegion;

namespace vorlen {

// Paints the card table in code: ground shadow, wooden rail with bevel rings and grain, inlay,
// felt, centre label and reflection. Everything that only changes with the size, the pixel
// ratio, the look or the felt picture is kept as one bitmap, so a repaint is one blit; while the
// emblem's opacity moves, only the centre under the emblem and label is painted again, and once
// it rests the centre is painted into the bitmap.
// The soft layers (ground shadow, inner edge, light spot, vignette, sheen) cost most of a build;
// a first frame can go without them while the whole bitmap is made on another thread.
class PremiumTablePainter {
public:
    // A whole table with its soft layers and the rail's fine bevel and grain, or a quick one
    // without them.
    enum class Detail { whole, quick };

    PremiumTablePainter() = default;

    // Whether painting with a new look or picture differs from the last paint.
    bool shouldRepaint(const TableConfig& config, const QImage& image) const;
    void setConfig(const TableConfig& config) { _config = config; }
    void setImage(const QImage& image) { _image = image; }
    const TableConfig& config() const { return _config; }

    // Paints the whole table into (0, 0, size). With `quick`, a table whose bitmap is still to be
    // made for this size and look gets the quick one (and keeps it until a whole paint or
    // `adopt`).
    void paint(QPainter& painter, QSizeF size, Detail detail = Detail::whole);
    // Whether the bitmap for a paint of `size` at `ratio` is the whole one.
    bool hasWholeLayers(QSizeF size, double ratio) const;

    // Layers made away from the painter, for one size, ratio, look and picture.
    struct Prepared;
    // A function that makes the layers of `detail` for a table of `size` at `ratio` with the
    // current look and picture; it touches nothing of the painter, so it may run on any thread.
    std::function<std::shared_ptr<Prepared>()> layersMaker(QSizeF size, double ratio,
                                                           Detail detail = Detail::whole) const;
    // Takes prepared layers if they fit a table of `size` at `ratio` with the current look and
    // picture; returns whether it did.
    bool adopt(const std::shared_ptr<Prepared>& prepared, QSizeF size, double ratio);
    // The part of a table of `size` that changes with the emblem's opacity.
    QRectF emblemArea(QSizeF size) const;
    // Where a table of `size` with corners of `cornerRadius` is opaque, in device pixels at
    // `ratio`: all but its corners (nothing for a table too small to tell).
    static QRegion opaqueCore(QSizeF size, double ratio, double cornerRadius);

    // HSL lightness raised by `amount` / lowered by 0.3, clamped to 0..1.
    static QColor lighten(const QColor& color, double amount);
    static QColor darken(const QColor& color);

    // A layer kept only where it has pixels, placed at `at` in device pixels.
    struct Patch {
        QImage image;
        QPoint at;
    };

private:
    struct Layers {
        QImage under;      // shadow, rail, inlay and felt field (while building)
        Patch over;        // light spot and vignette, over the felt
        Patch reflection;  // sheen over the top-left
        // All of the above, with the emblem and label at `baseOpacity` (none while negative).
        QImage base;
        double baseOpacity = -1;
        Patch underCentre;        // `under` where the emblem and label paint
        Patch emblem;             // crescent and star, at full opacity
        double lastOpacity = -1;  // of the last paint
    };
    struct LayerKey {
        QSize deviceSize;
        double ratio = 0;
        TableConfig look;  // emblem opacity left at 1
        qint64 image = 0;
        friend bool operator==(const LayerKey&, const LayerKey&) = default;
    };
    LayerKey keyFor(QSizeF size, double ratio) const;

    static Layers buildLayers(const TableConfig& config, const QImage& image, QSizeF size,
                              double ratio, QSize device, Detail detail);
    // Paints the centre (where the emblem and label are) with the current emblem opacity.
    void paintCentre(QPainter& painter, QSizeF size, double ratio) const;

    TableConfig _config = TableConfig::normal();
    QImage _image;
    LayerKey _key;
    Layers _layers;
    Detail _detail = Detail::whole;
};

struct PremiumTablePainter::Prepared {
    LayerKey key;
    Layers layers;
    Detail detail = Detail::whole;
};

}  // namespace vorlen
