#include "app/ui/paint/picture_caches.h"

namespace vorlen {
namespace {

// The innermost Use alive on this thread; each links to the one around it.
thread_local PictureCaches::Use* innermost = nullptr;

}  // namespace

qsizetype PictureCaches::bytes() const {
    return cards.bytes() + turned.bytes() + rooms.bytes() + pieces.bytes() + assets.bytes() +
           shadows.bytes();
}

PictureCaches::Use::Use(PictureCaches* caches) : _caches(caches) {
    if (!caches) return;
    _outer = innermost;
    if (_outer) _outer->_inner = this;
    innermost = this;
}

PictureCaches::Use::~Use() {
    if (!_caches) return;
    if (_outer) _outer->_inner = _inner;
    if (_inner) {
        _inner->_outer = _outer;
    } else {
        innermost = _outer;
    }
}

PictureCaches* PictureCaches::inUse() {
    return innermost ? innermost->_caches : nullptr;
}

QImage PictureCaches::cached(SpriteCache PictureCaches::*cache, const QString& key,
                             const std::function<QImage()>& make) {
    PictureCaches* caches = inUse();
    return caches ? (caches->*cache).get(key, make) : make();
}

}  // namespace vorlen
