#pragma once

#include <QPointer>

#include <memory>

#include "app/ui/table/table_animations.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

class CardArtStore;

// The cards flying from the dealer to the hands. A deal waits for its cards' pictures: it neither
// paints nor runs until they are there, and then starts from its first frame.
class DealPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const DealingLayer* layer() const { return _dealing.get(); }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("deal"); }
    void afterFrame(qint64 now) override;

private:
    bool held() const;
    QRegion dealArea(qint64 now) const;

    std::unique_ptr<DealingLayer> _dealing;
    // The card pictures the deal waits for, found when the deal begins.
    QPointer<CardArtStore> _art;
};

}  // namespace vorlen
