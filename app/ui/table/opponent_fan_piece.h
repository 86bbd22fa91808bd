#pragma once

#include <array>
#include <unordered_set>

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"
#include "card.h"

namespace vorlen {

// The face-down fan of an opponent (or partner), or the hand revealed at the end of a round.
// Face down, the fan the coming frames show is made ahead on the work pool: the fan as the deal
// leaves it while the cards are dealt, and on the seat's turn the fan with the card it will play
// gone, so that the frame showing a play only blits.
class OpponentFanPiece final : public TablePiece {
public:
    OpponentFanPiece(TableCanvas& table, TableRow row);

    // How many bitmaps of the fan were asked for, on the UI thread or ahead.
    quint64 bitmapsMade() const { return _layers[0].made() + _layers[1].made(); }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;

private:
    // The box and look of the fan holding `count` cards face down.
    QRectF faceDownBox(int count) const;
    QString faceDownLook(int count) const;
    // Starts making the bitmap of the fan face down with `count` cards on the work pool, in the
    // layer that does not show, unless a layer keeps it.
    void makeAhead(const QPainter& painter, int count);
    // Fanned cards reach out of their box by up to a card's height when turned.
    double reach() const;
    // Starts the faces an accusation may reveal in the fans, at their width, on the work pool: the
    // cards neither in the player's hand nor played this deal. A reveal shows all three fans at
    // once, and making their faces then is a frame's work several times over.
    void prepareRevealedFaces();

    int _seat = 0;  // the view seat
    // Two bitmaps: the one shown and the one made for what comes next.
    std::array<LayerCache, 2> _layers;
    size_t _shown = 0;
    std::unordered_set<Card> _played;  // the cards seen in tricks this deal
};

}  // namespace vorlen
