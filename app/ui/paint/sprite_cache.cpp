#include "app/ui/paint/sprite_cache.h"

namespace vorlen {

QImage SpriteCache::find(const QString& key) {
    auto found = _entries.find(key);
    if (found == _entries.end()) return {};
    _order.splice(_order.begin(), _order, found->use);
    return found->image;
}

QImage SpriteCache::get(const QString& key, const std::function<QImage()>& make) {
    if (QImage hit = find(key); !hit.isNull() || _entries.contains(key)) return hit;
    QImage image = make();
    put(key, image);
    return image;
}

void SpriteCache::put(const QString& key, const QImage& image) {
    if (auto found = _entries.find(key); found != _entries.end()) {
        _bytes -= found->image.sizeInBytes();
        _order.erase(found->use);
        _entries.erase(found);
    }
    _order.push_front(key);
    _entries.insert(key, Entry{image, _order.begin()});
    _bytes += image.sizeInBytes();
    // The newest entry stays even when it alone passes the budget: it is being drawn.
    while (_bytes > _budget && _order.size() > 1) {
        const QString oldest = _order.back();
        _order.pop_back();
        _bytes -= _entries.value(oldest).image.sizeInBytes();
        _entries.remove(oldest);
    }
}

}  // namespace vorlen
