#pragma once

#include "app/ui/table/gift_flight_layer.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// A gift flying between seats (online only). It takes no input, so taps reach the table under
// it.
class GiftFlightPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const GiftFlightLayer& layer() const { return _flight; }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("gift"); }

private:
    GiftFlightLayer _flight;
};

}  // namespace vorlen
