#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/ui/table/hand_fan_metrics.h"
#include "card.h"

class QKeyEvent;
class QPainter;

namespace vorlen {

class AppLocalizations;

// The viewer's own hand as an arched fan of face-up cards, and the only way to play a card: a
// tap, a drag upwards or a key. A plain object so that the table canvas can own it and forward
// its paint, mouse and key events in the fan's own coordinates (0, 0 at the top-left of size());
// PlayerHandFanWidget wraps it for standalone use.
class PlayerHandFan {
public:
    struct Params {
        std::vector<Card> cards;   // display order, left to right
        double cardWidth = 0;      // preferred card width
        double maxWidth = 0;       // the widest the fan may be
        bool interactive = false;  // only then do tap, drag, Enter, Space and digits play
        std::vector<Card> legal;   // the cards the rules allow now
        std::function<void(Card)> onPlay;
    };

    // Where and how one card is drawn right now.
    struct Placement {
        int index = 0;
        Card card{};
        QTransform transform;  // card space (0, 0)-(width, 1.4 width) to fan coordinates
        double opacity = 1;    // the entry's fade-in
        bool lifted = false;
        bool dimmed = false;  // drawn opaque under a veil of the felt colour (also while waiting)
        bool resting = true;  // neither entering, nor being lifted or lowered, nor dragged
    };

    static constexpr qint64 kEntryMs = 620;
    static constexpr qint64 kLiftMs = 180;
    // A dimmed card looks as it would at 55 % opacity over the felt, but stays opaque so that
    // the cards beneath do not show through it.
    static constexpr double kDimVeil = 0.45;

    PlayerHandFan();

    // New parameters, as on every rebuild of the table: drops a selection, hover or drag whose
    // card left the hand and restarts the entry when the hand was empty before.
    void setParams(Params params);
    const Params& params() const { return _params; }
    // A card played and not yet answered: it stays lifted while the rest of the hand is
    // veiled, so the tap shows as taken while the hand waits (with `interactive` false).
    void setLeaving(std::optional<Card> card);
    std::optional<Card> leaving() const { return _leaving; }
    // Colour of the glow around a lifted card (the palette's gold).
    void setGlowColor(const QColor& color) { _glow = color; }
    // Colour of the veil over a dimmed card (the palette's felt).
    void setDimColor(const QColor& color) { _dim = color; }
    // Called whenever the fan needs to be painted again (state change; animation frames are the
    // host's to drive while animating() is true).
    void setOnChanged(std::function<void()> onChanged) { _onChanged = std::move(onChanged); }

    HandFanMetrics metrics() const;
    QSizeF size() const;  // zero for an empty hand
    bool animating() const;
    // Whether the cards are still coming in (a part of animating()).
    bool entering() const;
    bool isDimmed(Card card) const;
    std::vector<Placement> placements() const;  // in paint order: resting cards, then lifted ones
    void paint(QPainter& painter) const;
    // A card as a frame will draw it: `width` wide, turned by `radians`.
    struct CardPlace {
        Card card;
        double width;
        double radians;
    };
    // Where the cards rest now and, while a card may be played, where they will rest once it has
    // left: the turned copies to make ahead, so that the frame showing the hand after a play
    // blits each card instead of resampling it.
    std::vector<CardPlace> placesAhead() const;
    // Starts the veils of the cards where they rest, the fan painted through `toTable` by a
    // painter whose device transform is `device`: the frame that dims them when the player's
    // turn comes blits each veil instead of filling it.
    void prepareVeils(const QTransform& toTable, const QTransform& device) const;
    // Where paint() draws now: the cards as placed, with their shadows and glows.
    QRectF bounds() const;

    // Pointer input, positions in fan coordinates.
    std::optional<int> cardAt(QPointF pos) const;
    void mousePress(QPointF pos);
    void mouseMove(QPointF pos, bool buttonDown);
    void mouseRelease(QPointF pos);
    void mouseLeave();
    // Key-down and auto-repeat events; returns whether the fan handled the key.
    bool keyPress(const QKeyEvent& event);

    std::optional<Card> selected() const { return _selected; }
    std::optional<Card> hovered() const { return _hovered; }
    std::optional<Card> dragging() const { return _dragging; }
    QPointF dragOffset() const { return _drag; }

    // What assistive technology reads for card i: its name, marked when it is dimmed. The name
    // comes from the shared card labels, handed in by the host.
    using CardNamer = std::function<QString(const AppLocalizations&, Card)>;
    void setCardNamer(CardNamer namer) { _cardName = std::move(namer); }
    QString accessibleLabel(int index, const AppLocalizations& l10n) const;

private:
    struct Lift {
        double from = 0;
        double to = 0;
        qint64 start = 0;
    };

    // Card i's card space to fan coordinates, `p` of the way through its entry, lifted (`up`)
    // `v` of the way, moved by `drag`.
    static QTransform placeOf(const HandFanMetrics& m, int i, double p, bool up, double v,
                              QPointF drag);
    bool contains(Card card) const;
    bool isLifted(Card card) const;
    double entryValue() const;
    double progress(int index) const;
    double liftValue(Card card) const;
    bool dimming() const;
    void play(Card card);
    void select(std::optional<Card> card);
    void stateChanged();
    void syncLifts();

    Params _params;
    std::optional<Card> _leaving;
    QColor _glow{0xD4, 0xAF, 0x37};
    QColor _dim{0x0E, 0x6B, 0x3C};
    std::function<void()> _onChanged;
    CardNamer _cardName;
    std::optional<Card> _selected;
    std::optional<Card> _dragging;
    std::optional<Card> _hovered;
    QPointF _drag;
    std::optional<qint64> _entryStart;
    std::unordered_map<Card, Lift> _lifts;
    std::optional<Card> _pressed;
    QPointF _pressPos;
};

}  // namespace vorlen
