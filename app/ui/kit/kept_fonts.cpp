/*
 * Keeps a per-thread most-recently-used list of fonts keyed by QFont::key, with a hash that points
 * into the list. std::list iterators survive splice, so hash entries stay valid while fonts move
 * to the front; beyond kCapacity the oldest font is dropped.
 */
#include "app/ui/kit/kept_fonts.h"

#include <QHash>

#include <list>

namespace vorlen {
namespace {

struct Kept {
    QHash<QString, std::list<QFont>::iterator> byKey;
    std::list<QFont> order;  // most recently asked first
};

}  // namespace

QFont KeptFonts::keep(const QFont& font) {
    thread_local Kept kept;
    const QString key = font.key();
    if (auto found = kept.byKey.find(key); found != kept.byKey.end()) {
        kept.order.splice(kept.order.begin(), kept.order, found.value());
        return kept.order.front();
    }
    kept.order.push_front(font);
    kept.byKey.insert(key, kept.order.begin());
    if (kept.order.size() > kCapacity) {
        kept.byKey.remove(kept.order.back().key());
        kept.order.pop_back();
    }
    return font;
}

}  // namespace vorlen
