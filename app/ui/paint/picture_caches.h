#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "app/ui/paint/card_art_store.h"
#include "app/ui/paint/sprite_cache.h"

#include <functional>
#include <memory>

namespace vorlen {

struct SharedCardShadow;

// The pictures a window keeps: its card art and what is rasterised or decoded from it and from
// the assets, each cache with a byte budget; together the table's caches bound what a long
// session holds (under 40 MB, the table's share under 18 MB), so a window that plays for hours
// stays as large as after its first deals; the screens' shadows have a budget of their own.
// The window owns one and hands it down in its scope. Painters of a widget find it through the
// widget's scope; painters that draw without one (into a bitmap, deep in the table) draw
// through the caches a paint of the window puts in use (Use). Outside any, nothing is kept.
class PictureCaches {
public:
    static constexpr qsizetype kMiB = 1024 * 1024;
    // Faces, backs, shadows and glows at the card widths in use: what one frame of a
    // 1920 x 1080 table draws is about 3 MB; a deal shows every face once at the trick's width
    // (5 MB), the faces of tricks gone are the first to go.
    static constexpr qsizetype kCardBudget = 6 * kMiB;
    // Cards turned to the angles they rest at (the hand where it rests and where it will rest
    // once a card has left): 5.5 MB for a hand of eight at 1920 x 1080, which must fit whole or
    // the copies made ahead push out those drawn; the hands of earlier turns go first.
    static constexpr qsizetype kTurnedBudget = 6 * kMiB;
    // The veils of the hand's dimmed cards where they rest, each kept at its place within a
    // pixel at one byte a pixel: about 330 KB for a hand of eight at 1920 x 1080; the places the
    // hand has left go first.
    static constexpr qsizetype kVeilBudget = kMiB / 2;
    // The VIP room scaled to the window: one 1920 x 1080 picture.
    static constexpr qsizetype kRoomBudget = 9 * kMiB;
    // Small painted pieces (badges, chips, labels).
    static constexpr qsizetype kPieceBudget = 3 * kMiB;
    // Labels' text as painted: a page of cards at 1920 x 1080 shows about 2 MB of it.
    static constexpr qsizetype kTextBudget = 6 * kMiB;
    // Decoded asset pictures (frames, gift pictures).
    static constexpr qsizetype kAssetBudget = 8 * kMiB;
    // Blurred shadows of panels, buttons and seats, by shape and colour; a large shape keeps
    // only its corners and a slice of its sides.
    static constexpr qsizetype kShadowBudget = 4 * kMiB;

    SpriteCache cards{kCardBudget};
    SpriteCache turned{kTurnedBudget};
    SpriteCache veils{kVeilBudget};
    SpriteCache rooms{kRoomBudget};
    SpriteCache pieces{kPieceBudget};
    SpriteCache texts{kTextBudget};
    SpriteCache assets{kAssetBudget};
    SpriteCache shadows{kShadowBudget};
    // Measured text widths and line heights of painted badges, by font and text (emoji text
    // measures slowly); cleared past kMaxMeasures.
    static constexpr int kMaxMeasures = 512;
    QHash<QString, double> measures;
    // Turned-card and veil keys asked for once, with the clock time of the paint that asked: a
    // resting card asks again at a later paint, a moving one does not (a paint of several
    // rectangles asks once for each).
    QHash<QString, qint64> turnsSeenOnce;
    // Whether `key` was asked for at an earlier paint than this request (then forgotten, the
    // picture is made), else notes this one.
    bool askedAgain(const QString& key);
    // Turned copies and veils being made on the work pool, and what lives exactly as long as these
    // caches so that a copy finished after they are gone is dropped.
    QSet<QString> turnsMaking;
    // Card shadows, by device width, that faces made on the work pool share while none is kept.
    QHash<int, std::shared_ptr<SharedCardShadow>> shadowsMaking;
    QObject lifetime;

    // The card pictures the sprites are made from: sprites of one window's art never reach
    // another window's painters.
    CardArtStore art;

    qsizetype bytes() const;

    // The caches of the innermost Use alive on this thread, or nullptr.
    static PictureCaches* inUse();
    // `make()` kept under `key` in `cache` of the caches in use; made afresh outside any.
    static QImage cached(SpriteCache PictureCaches::*cache, const QString& key,
                         const std::function<QImage()>& make);

    // Puts `caches` in use for as long as it lives (a paint of one window, a tool's run);
    // nullptr leaves the ones in use. A Use that ends out of order takes only itself away, so
    // the caches in use are always ones still alive.
    class Use {
    public:
        explicit Use(PictureCaches* caches);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        friend class PictureCaches;
        PictureCaches* _caches;
        Use* _outer = nullptr;
        Use* _inner = nullptr;
    };
};

}  // namespace vorlen
