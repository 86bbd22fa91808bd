/*
 * Declares the round tool button pieces. The base class paints, hit-tests, tips and reports for
 * accessibility from the button() description, and subclasses choose that description and the
 * press() action. Two are declared here: one leaves the match and one opens the messages.
 */
#pragma once

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"
#include "app/ui/table/table_plaque.h"

namespace vorlen {

// A round tool button of the table, shown pressed while the pointer holds it.
class ToolButtonPiece : public TablePiece {
public:
    using TablePiece::TablePiece;

    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    std::optional<TableHit> hit(QPointF pos) const override;
    void activate(const TableHit& hit, QPointF pos) override;
    void report(std::vector<TableAccessItem>& items) override;
    QString tip(const TableHit& hit) const override;

protected:
    // Called from paint, look, tip and report, so it builds the icon, localized label and flag
    // again on each call.
    virtual TableToolButton button() const = 0;
    virtual void press() = 0;

private:
    bool pressed() const;

    // Keeps the painted button between frames; paint's key decides when it is rebuilt.
    LayerCache _layer;
};

// Leaves the match.
class LeaveButtonPiece final : public ToolButtonPiece {
public:
    using ToolButtonPiece::ToolButtonPiece;

    // Puts the leave button's accessible item in its own tab group.
    void report(std::vector<TableAccessItem>& items) override;

protected:
    TableToolButton button() const override;
    void press() override;
};

// Opens the messages.
class ChatButtonPiece final : public ToolButtonPiece {
public:
    using ToolButtonPiece::ToolButtonPiece;

protected:
    TableToolButton button() const override;
    void press() override;
};

}  // namespace vorlen
