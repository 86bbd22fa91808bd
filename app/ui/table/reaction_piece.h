/*
 * Table piece for the reaction button and its emoji picker; it owns at most one ReactionButton,
 * made and dropped by sync, and button() returns null while the piece is hidden.
 */
#pragma once

#include <memory>

#include "app/ui/table/fouja_controls.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The reaction button and the picker of emojis it opens.
class ReactionPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const ReactionButton* button() const { return _button.get(); }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    std::optional<TableHit> hit(QPointF pos) const override;
    void activate(const TableHit& hit, QPointF pos) override;
    void report(std::vector<TableAccessItem>& items) override;

private:
    // Stored in TableHit::part so activate knows whether the button or the picker was hit.
    enum Part { buttonPart, pickerPart };
    void react(const QString& emoji);

    std::unique_ptr<ReactionButton> _button;
};

}  // namespace vorlen
