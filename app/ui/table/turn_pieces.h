#pragma once

#include <memory>
#include <optional>

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_animations.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The bar of the viewer's turn, which lives as long as its turn token while its row shows.
class TurnBarPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const TurnBar* bar() const { return _bar.get(); }
    std::optional<int> token() const { return _token; }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("turnbar"); }

private:
    std::unique_ptr<TurnBar> _bar;
    std::optional<int> _token;
};

// The "your turn" pill, faded in and out as one bitmap.
class TurnCuePiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const TurnCue& cue() const { return _cue; }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("cue"); }
    void report(std::vector<TableAccessItem>& items) override;

private:
    QRectF box() const { return place().place(_size); }

    TurnCue _cue;
    QSizeF _size;
    LayerCache _layer;
};

}  // namespace vorlen
