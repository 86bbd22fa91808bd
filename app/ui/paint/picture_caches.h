#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "app/ui/paint/sprite_cache.h"

namespace vorlen {

// The rasterised and decoded pictures a window keeps, each cache with a byte budget; together
// they bound what a long session holds (under 40 MB, the table's share under 16 MB), so a
// window that plays for hours stays as large as after its first deals.
// The window owns one and installs it for the painters, which draw without a widget to look it
// up from; a test or a second window installs its own, so no two ever share pictures. Painters
// that draw a widget of a window find that window's caches through its scope.
class PictureCaches {
public:
    static constexpr qsizetype kMiB = 1024 * 1024;
    // Faces, backs, shadows and glows at the card widths in use: what one frame of a
    // 1920 x 1080 table draws is about 3 MB; a deal shows every face once at the trick's width
    // (5 MB), the faces of tricks gone are the first to go.
    static constexpr qsizetype kCardBudget = 6 * kMiB;
    // Cards turned to the angles they rest at (hand fan, opponents' fans, trick tilts): about
    // 4 MB for the cards of one deal at 1920 x 1080.
    static constexpr qsizetype kTurnedBudget = 6 * kMiB;
    // The VIP room scaled to the window: one 1920 x 1080 picture.
    static constexpr qsizetype kRoomBudget = 9 * kMiB;
    // Small painted pieces (badges, chips, labels).
    static constexpr qsizetype kPieceBudget = 3 * kMiB;
    // Decoded asset pictures (frames, gift pictures).
    static constexpr qsizetype kAssetBudget = 8 * kMiB;
    // Blurred shadows of panels, buttons and seats, by shape and colour; a large shape keeps
    // only its corners and a slice of its sides.
    static constexpr qsizetype kShadowBudget = 4 * kMiB;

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
