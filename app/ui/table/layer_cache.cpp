#include "app/ui/table/layer_cache.h"

#include "app/core/off_thread.h"
#include "app/ui/kit/fonts.h"

namespace vorlen {

bool LayerCache::madeLater(const QPainter& painter, const QRectF& bounds, double margin,
                           const QString& key, Paint paint, const Later& later, QThreadPool* pool) {
    const Place place = placeOf(painter, bounds, margin);
    if (holds(key, place)) return true;
    if (key == _makingKey && place == _makingPlace) return false;
    _makingKey = key;
    _makingPlace = place;
    const quint64 turn = ++_turns;
    runOffThreadIn(
        pool ? *pool : Fonts::textThread(), later.context,
        [place, paint = std::move(paint)] { return render(place, paint); },
        [this, key, place, turn, ready = later.ready](const QImage& image) {
            if (key == _makingKey && place == _makingPlace) _makingKey.clear();
            // A bitmap painted on the UI thread since this one was asked for is newer; the frame
            // that asked showed something else meanwhile, so it is painted again either way.
            if (turn > _keptTurn) adopt(key, place, image, turn);
            if (ready) ready();
        });
    return false;
}

}  // namespace vorlen
