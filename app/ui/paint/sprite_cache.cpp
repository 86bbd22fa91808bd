#include "app/ui/paint/sprite_cache.h"

namespace vorlen {

QImage SpriteCache::get(const QString& key, const std::function<QImage()>& make) {
    auto found = _entries.find(key);
    if (found != _entries.end()) {
        _order.splice(_order.begin(), _order, found->use);
        return found->image;
    }
    QImage image = make();
    _order.push_front(key);
    _entries.insert(key, Entry{image, _order.begin()});
    _bytes += image.sizeInBytes();
    while (_bytes > _budget && _order.size() > 1) {
        const QString oldest = _order.back();
        _order.pop_back();
        _bytes -= _entries.value(oldest).image.sizeInBytes();
        _entries.remove(oldest);
    }
    return image;
}

}  // namespace vorlen
