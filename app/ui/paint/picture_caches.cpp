#include "app/ui/paint/picture_caches.h"

#include <utility>

namespace vorlen {
namespace {

PictureCaches*& installed() {
    static PictureCaches* caches = nullptr;
    return caches;
}

}  // namespace

qsizetype PictureCaches::bytes() const {
    return cards.bytes() + turned.bytes() + rooms.bytes() + pieces.bytes() + assets.bytes() +
           shadows.bytes();
}

PictureCaches& PictureCaches::current() {
    if (PictureCaches* caches = installed()) return *caches;
    static PictureCaches* tools = new PictureCaches;
    return *tools;
}

PictureCaches* PictureCaches::install(PictureCaches* caches) {
    return std::exchange(installed(), caches);
}

}  // namespace vorlen
