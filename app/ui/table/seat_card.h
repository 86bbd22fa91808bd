#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

#include "app/game/player_rank.h"
#include "app/net/player_rank_view.h"
#include "app/ui/table/chat_bubbles.h"
#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_motion.h"

class QImage;
class QPainter;

namespace vorlen {

struct VorlenTheme;
class AppLocalizations;

// What one round seat shows.
struct PlayerSeatRound {
    QString name;
    QString emoji;
    QString avatarUrl;
    PlayerRank tier = PlayerRank::beginner;
    std::shared_ptr<const PlayerRankView> rank;
    bool isTurn = false;
    bool vip = false;
    QString honorEmoji;
    std::optional<QColor> glowColor;
    double size = 54;
    bool isMe = false;
    bool atBottom = false;
    bool hasGiftButton = false;
    bool tappable = false;

    // The local tier of a rating, or of 800 + 40 per level without one.
    static PlayerRank tierOf(std::optional<int> rating, int level);
    // The placed server rank's title, else the local tier's name.
    QString rankText(const AppLocalizations& l10n) const;
    QColor tierColor(const VorlenTheme& theme) const;
};

// The ring and outer glow of a seat's disc, which change over 200 ms.
struct SeatRingLook {
    QColor ring;
    double ringWidth = 1;
    QColor glow;
    double glowBlur = 8;
    double glowSpread = 0;
    double glowOffsetY = 3;

    static SeatRingLook of(const PlayerSeatRound& seat, const VorlenTheme& theme);
    friend bool operator==(const SeatRingLook&, const SeatRingLook&) = default;
};
SeatRingLook lerpValue(const SeatRingLook& a, const SeatRingLook& b, double k);

// Where the parts of a seat element lie inside its box.
struct SeatParts {
    QRectF plate;
    QRectF disc;
    std::optional<QRectF> giftButton;

    static SeatParts of(const QRectF& box, const PlayerSeatRound& seat,
                        Qt::LayoutDirection direction);
};

// One seat of the table with the state that outlives a rebuild: its ring's movement and the
// entries of its bubbles, each keyed by its text.
class SeatCard {
public:
    static constexpr qint64 kRingMs = 200;
    static constexpr QLatin1StringView kVipFrame{"assets/VIP/frame_gold_round.png"};

    struct Bubbles {
        std::optional<QString> reaction;
        std::optional<QString> giftEmoji;
        std::optional<QString> vipGiftAsset;
        std::optional<QString> chat;
    };

    void update(const PlayerSeatRound& seat, const Bubbles& bubbles, const VorlenTheme& theme,
                qint64 nowMs);
    const PlayerSeatRound& seat() const { return _seat; }
    bool animating(qint64 nowMs) const;
    // The ring and glow drawn at `nowMs`.
    SeatRingLook ringLook(qint64 nowMs) const {
        return _ring ? _ring->value(nowMs) : SeatRingLook();
    }
    // With `later` (a frame on screen), the bitmaps of the seat's plate and face are made on the
    // text thread: until they are, the seat shows the ones it had.
    void paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
               const AppLocalizations& l10n, const QImage& avatar, double avatarOpacity,
               qint64 nowMs, const LayerCache::Later* later = nullptr) const;
    // Everything paint() at `nowMs` depends on but the box: the same look paints the same.
    QString look(const VorlenTheme& theme, const AppLocalizations& l10n, const QImage& avatar,
                 double avatarOpacity, qint64 nowMs) const;
    // Where paint() may draw for a seat in `box`: the seat, its glow and its bubbles.
    QRectF bounds(const QRectF& box) const;
    // The area the seat's bubbles stay inside (the table's), or none to leave them unbounded.
    void setTableArea(const QRectF& area) { _tableArea = area; }
    struct BubbleBoxes {
        std::optional<QRectF> reaction;
        std::optional<QRectF> gift;
        std::optional<QRectF> vipGift;
        std::optional<QRectF> chat;
    };
    // Where the seat's bubbles are for a seat in `box`.
    BubbleBoxes bubbleBoxes(const QRectF& box) const;
    // The name as the plate in `area` (the seat's plate row) shows it: whole whenever it fits,
    // else cut with an ellipsis.
    QString plateName(const QRectF& area, const AppLocalizations& l10n) const;

private:
    // What the seat's words depend on in the language, read on the UI thread.
    struct Words {
        QString rank;
        Qt::LayoutDirection direction = Qt::RightToLeft;
    };
    Words wordsOf(const AppLocalizations& l10n) const;
    void paintPlate(QPainter& painter, const QRectF& plate, const VorlenTheme& theme,
                    const QString& rank) const;
    // The disc's glow, fill and ring.
    void paintRing(QPainter& painter, const QRectF& disc, const VorlenTheme& theme,
                   qint64 nowMs) const;
    // What lies over the disc: the avatar, the VIP frame and tag, and the gift button.
    void paintFace(QPainter& painter, const SeatParts& parts, const VorlenTheme& theme,
                   const QImage& avatar, double avatarOpacity) const;
    void paintBubbles(QPainter& painter, const QRectF& box, qint64 nowMs) const;
    // The seat: its plate and face through their bitmaps, its ring drawn afresh.
    void paintSeat(QPainter& painter, const SeatParts& parts, const VorlenTheme& theme,
                   const Words& words, const QImage& avatar, double avatarOpacity,
                   const QString& look, qint64 nowMs) const;
    // Whether the plate's and face's bitmaps for `look` are made; asks the text thread if not.
    bool partsMade(const QPainter& painter, const SeatParts& parts, const VorlenTheme& theme,
                   const Words& words, const QImage& avatar, double avatarOpacity,
                   const QString& look, const LayerCache::Later& later) const;
    // Whether the resting seat's first bitmap is made; asks the text thread if not, with its
    // parts: a first bitmap faults in every page of it, some 2 ms a seat, and the glow under
    // the disc is blurred the first time.
    bool firstMade(const QPainter& painter, const QRectF& box, const SeatParts& parts,
                   const VorlenTheme& theme, const Words& words, const QImage& avatar,
                   double avatarOpacity, const QString& look, qint64 nowMs,
                   const LayerCache::Later& later) const;
    // How far the resting seat's bitmap reaches beyond its box: the glow.
    double restingMargin() const { return 0.5 * _seat.size + 40; }
    // The resting seat's look (`look`, see lookKey) with its ring, without its bubbles.
    QString restingKey(const QString& look, const VorlenTheme& theme, qint64 nowMs) const;
    // Everything the seat's look depends on but its ring.
    QString lookKey(const VorlenTheme& theme, const Words& words, const QImage& avatar,
                    double avatarOpacity) const;

    PlayerSeatRound _seat;
    QRectF _tableArea;
    Bubbles _bubbles;
    std::optional<Tween<SeatRingLook>> _ring;
    BubbleEntry _reaction;
    BubbleEntry _gift;
    BubbleEntry _vipGift;
    BubbleEntry _chat;
    mutable LayerCache _layer;  // the seat itself while its ring rests
    // The plate, and what lies over the disc: the parts with text, which change less often.
    mutable LayerCache _plateLayer;
    mutable LayerCache _faceLayer;
};

}  // namespace vorlen
