#pragma once

#include <QImage>
#include <QObject>
#include <QWidget>

#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "app/ui/table/premium_table_painter.h"
#include "app/ui/table/table_config.h"

namespace vorlen {

// The table as the bottom layer of the table canvas: paints PremiumTablePainter and loads the
// felt picture its look names. The picture is decoded off the UI thread and applied only if
// this surface still asks for that path; a picture that fails to load is ignored and the felt
// stays as it was. A first paint may be quick: the table without its soft shadows, light and
// bevel at once, the whole one made on a worker thread and shown when `changed()` says it is
// there.
// A plain object the canvas owns; TableSurfaceWidget wraps it.
class TableSurface : public QObject {
    Q_OBJECT
public:
    // Decodes an asset picture and calls back on the UI thread (a null image on failure),
    // unless the context object is gone.
    using ImageLoader =
        std::function<void(const QString& path, QObject* context, std::function<void(QImage)>)>;

    explicit TableSurface(const TableConfig& config, ImageLoader loader = {},
                          QObject* parent = nullptr);

    const TableConfig& config() const { return _config; }
    void setConfig(const TableConfig& config);
    const QImage& image() const { return _image; }

    using Detail = PremiumTablePainter::Detail;
    // Paints the table into (0, 0, size) of the painter's current coordinates. With `quick`, a
    // size or look whose whole table is not made yet is painted without the soft layers, and
    // the whole table is made on a worker thread.
    void paint(QPainter& painter, QSizeF size, Detail detail = Detail::whole);
    // Starts making the quick table of `size` at `ratio` on a thread of its own, for the next
    // quick paint of that size to take instead of making it then: a window about to show asks
    // while the window system maps it.
    void prepare(QSizeF size, double ratio);
    // Whether a whole table is being made on a worker thread.
    bool building() const { return _building; }
    // Where a change of the emblem's opacity shows, in the same coordinates.
    QRectF emblemArea(QSizeF size) const { return _painter.emblemArea(size); }

Q_SIGNALS:
    // The table looks different now: a new look or the felt picture arrived.
    void changed();

private:
    void ensureFeltImage();
    void buildWholeLayers(QSizeF size, double ratio);
    void wholeLayersBuilt(const std::shared_ptr<PremiumTablePainter::Prepared>& prepared);

    TableConfig _config;
    ImageLoader _loader;
    QImage _image;
    std::optional<QString> _imagePath;
    bool _askedOnce = false;
    PremiumTablePainter _painter;
    bool _building = false;
    // The size and ratio of the last quick paint, whose whole table is wanted next.
    QSizeF _wantedSize;
    double _wantedRatio = 1;
    // The quick table being prepared, for its size and ratio.
    struct Early {
        QSizeF size;
        double ratio = 1;
        std::future<std::shared_ptr<PremiumTablePainter::Prepared>> made;
    };
    std::optional<Early> _early;
};

// A widget that fills its space with a TableSurface.
class TableSurfaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit TableSurfaceWidget(const TableConfig& config, QWidget* parent = nullptr);
    TableSurface& surface() { return _surface; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TableSurface _surface;
};

}  // namespace vorlen
