/*
 * Sums the caches' sizes and keeps a thread-local chain of Use objects that decides which caches
 * are in use. It also remembers turned-card keys, to tell a card resting across paints from one
 * that moves.
 */
#include "app/ui/paint/picture_caches.h"

#include "app/core/scheduler.h"

namespace vorlen {
namespace {

// The innermost Use alive on this thread; each links to the one around it.
thread_local PictureCaches::Use* innermost = nullptr;

}  // namespace

qsizetype PictureCaches::bytes() const {
    return cards.bytes() + turned.bytes() + veils.bytes() + rooms.bytes() + pieces.bytes() +
           texts.bytes() + assets.bytes() + shadows.bytes();
}

PictureCaches::Use::Use(PictureCaches* caches) : _caches(caches) {
    // A Use made with nullptr is never linked, so its destructor does nothing and the outer caches
    // stay in use.
    if (!caches) return;
    _outer = innermost;
    if (_outer) _outer->_inner = this;
    innermost = this;
}

PictureCaches::Use::~Use() {
    if (!_caches) return;
    // It unlinks itself from wherever it sits in the chain. Only when it was innermost does the
    // thread's innermost move outward.
    if (_outer) _outer->_inner = _inner;
    if (_inner) {
        _inner->_outer = _outer;
    } else {
        innermost = _outer;
    }
}

bool PictureCaches::askedAgain(const QString& key) {
    const qint64 now = Scheduler::instance().nowMs();
    const auto first = turnsSeenOnce.constFind(key);
    if (first == turnsSeenOnce.constEnd()) {
        // Past 1024 remembered keys the whole table is dropped, which bounds its size at the cost
        // of forgetting keys asked for once.
        if (turnsSeenOnce.size() > 1024) turnsSeenOnce.clear();
        turnsSeenOnce.insert(key, now);
        return false;
    }
    // A second ask at the same clock time comes from the same paint, so it still counts as the
    // first.
    if (*first == now) return false;
    turnsSeenOnce.erase(first);
    return true;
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
