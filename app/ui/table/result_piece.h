#pragma once

#include <memory>

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/result_panel.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The round's result over the table, scrolled by the wheel and to the button the keyboard
// reaches; it keeps its scroll through rebuilds.
class ResultPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const ResultPanel* panel() const { return _panel.get(); }
    void scrollBy(double dy);

    void sync(qint64 now) override;
    bool covers() const override { return true; }
    void paint(QPainter& painter, qint64 now) override;
    std::optional<TableHit> hit(QPointF pos) const override;
    void activate(const TableHit& hit, QPointF pos) override;
    void report(std::vector<TableAccessItem>& items) override;

private:
    enum Part { newMatchPart, menuPart };
    void act(int part) const;

    std::unique_ptr<ResultPanel> _panel;
    // The panel's picture, kept while it shows: large and full of text, the first one of a
    // showing is made on the text thread.
    LayerCache _layer;
    quint64 _panelsMade = 0;
};

}  // namespace vorlen
