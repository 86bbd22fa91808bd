#pragma once

#include <memory>

#include "app/ui/table/fouja_controls.h"
#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The "Fouja" button that starts the viewer's claim.
class FoujaButtonPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    QRectF rect() const { return place().place(_size); }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    std::optional<TableHit> hit(QPointF pos) const override;
    void activate(const TableHit& hit, QPointF pos) override;
    void report(std::vector<TableAccessItem>& items) override;

private:
    void start() const;

    QSizeF _size;
    LayerCache _layer;
};

// The viewer's claim: a barrier over the table asking which opponent made the Fouja.
class FoujaClaimPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const FoujaClaimPanel* panel() const { return _panel.get(); }

    void sync(qint64 now) override;
    bool covers() const override { return true; }
    void paint(QPainter& painter, qint64 now) override;
    std::optional<TableHit> hit(QPointF pos) const override;
    void activate(const TableHit& hit, QPointF pos) override;
    void report(std::vector<TableAccessItem>& items) override;
    // Escape cancels the claim.
    bool dismiss() override;

private:
    // The part of a hit is the view seat accused, or 0 for the cancel button.
    void act(int part) const;

    std::unique_ptr<FoujaClaimPanel> _panel;
};

// Another player's claim under way: a barrier with who claims, its ring turning until the claim
// is settled.
class FoujaFreezePiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const FoujaFreezeBanner* banner() const { return _banner.get(); }

    void sync(qint64 now) override;
    bool covers() const override { return true; }
    void paint(QPainter& painter, qint64 now) override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("freeze"); }
    std::optional<TableHit> hit(QPointF pos) const override;
    void report(std::vector<TableAccessItem>& items) override;

private:
    QString claimer() const;

    std::unique_ptr<FoujaFreezeBanner> _banner;
};

}  // namespace vorlen
