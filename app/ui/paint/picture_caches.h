#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "app/ui/paint/sprite_cache.h"

namespace vorlen {

// The rasterised and decoded pictures a window keeps, each cache with a byte budget; together
// the table's caches bound what a long session holds (under 40 MB), the screens' shadows have
// a budget of their own.
// The window owns one and installs it for the painters, which draw without a widget to look it
// up from; a test or a second window installs its own, so no two ever share pictures. Painters
// that draw a widget of a window find that window's caches through its scope.
class PictureCaches {
public:
    static constexpr qsizetype kMiB = 1024 * 1024;
    // Faces, backs, shadows and glows at the card widths in use: the deck at the hand's and the
    // trick's widths of a 1920 x 1080 table is about 8 MB.
    static constexpr qsizetype kCardBudget = 12 * kMiB;
    // Cards turned to the angles they rest at (hand fan, opponents' fans, trick tilts).
    static constexpr qsizetype kTurnedBudget = 6 * kMiB;
    // The VIP room scaled to the window: one 1920 x 1080 picture.
    static constexpr qsizetype kRoomBudget = 9 * kMiB;
    // Small painted pieces (badges, chips, labels).
    static constexpr qsizetype kPieceBudget = 3 * kMiB;
    // Decoded asset pictures (the room, frames, gift pictures).
    static constexpr qsizetype kAssetBudget = 8 * kMiB;
    // Blurred shadows of the screens' panels and buttons, by shape and colour.
    static constexpr qsizetype kShadowBudget = 16 * kMiB;

    SpriteCache cards{kCardBudget};
    SpriteCache turned{kTurnedBudget};
    SpriteCache rooms{kRoomBudget};
    SpriteCache pieces{kPieceBudget};
    SpriteCache assets{kAssetBudget};
    SpriteCache shadows{kShadowBudget};
    // Measured text widths and line heights of painted badges, by font and text (emoji text
    // measures slowly); cleared past kMaxMeasures.
    static constexpr int kMaxMeasures = 512;
    QHash<QString, double> measures;
    // Turned-card keys asked for once: a resting card asks again, a moving one does not.
    QSet<QString> turnsSeenOnce;

    qsizetype bytes() const;

    // The installed caches; tools that install none share one for the whole run.
    static PictureCaches& current();
    // Installs `caches` (nullptr: the tools' one) and returns the one installed before.
    static PictureCaches* install(PictureCaches* caches);

    // Makes `caches` current for as long as it lives (a paint of one window); nullptr leaves
    // the current ones.
    class Use {
    public:
        explicit Use(PictureCaches* caches)
            : _previous(caches ? install(caches) : nullptr), _active(caches != nullptr) {}
        ~Use() {
            if (_active) install(_previous);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        PictureCaches* _previous;
        bool _active;
    };
};

}  // namespace vorlen
