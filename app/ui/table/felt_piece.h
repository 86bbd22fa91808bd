#pragma once

#include <QImage>

#include <memory>
#include <optional>
#include <vector>

#include "app/ui/table/table_motion.h"
#include "app/ui/table/table_piece.h"
#include "app/ui/table/table_surface.h"

namespace vorlen {

// The felt with its emblem, which fades back while cards are played, and the page around the
// table.
class FeltPiece final : public TablePiece {
public:
    static constexpr qint64 kEmblemMs = 700;

    using TablePiece::TablePiece;

    double emblemOpacity() const;

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("emblem"); }
    void prepareShow() override;

private:
    void paintBackdrop(QPainter& painter);

    std::unique_ptr<TableSurface> _surface;
    bool _surfaceVip = false;
    std::optional<Tween<double>> _emblem;
    struct BackdropKey {
        QSize pixels;
        bool vip = false;
        const VorlenTheme* palette = nullptr;
        QPoint feltAt;  // device pixels
        QSizeF feltSize;
        double radius = 0;
        friend bool operator==(const BackdropKey&, const BackdropKey&) = default;
    };
    BackdropKey _backdropKey;
    // The page around the table, in device pixels.
    struct BackdropTile {
        QRect at;
        QImage image;
    };
    std::vector<BackdropTile> _backdrop;
};

}  // namespace vorlen
