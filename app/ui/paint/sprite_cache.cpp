#include "app/ui/paint/sprite_cache.h"

namespace vorlen {

QImage SpriteCache::find(const QString& key) {
    auto found = _entries.find(key);
    if (found == _entries.end()) return {};
    _order.splice(_order.begin(), _order, found->use);
    found->passing = false;
    return found->image;
}

QImage SpriteCache::get(const QString& key, const std::function<QImage()>& make) {
    if (QImage hit = find(key); !hit.isNull() || _entries.contains(key)) return hit;
    QImage image = make();
    put(key, image);
    return image;
}

void SpriteCache::put(const QString& key, const QImage& image, bool passing) {
    if (auto found = _entries.find(key); found != _entries.end()) {
        _bytes -= found->image.sizeInBytes();
        _order.erase(found->use);
        _entries.erase(found);
    } else if (_dropped.remove(key)) {
        ++_madeAgain;
    }
    const auto use =
        passing ? _order.insert(_order.end(), key) : _order.insert(_order.begin(), key);
    _entries.insert(key, Entry{image, use, passing});
    _bytes += image.sizeInBytes();
    if (!passing) {
        // The newest entry stays even when it alone passes the budget: it is being drawn.
        shrink(key);
        return;
    }
    // A passing picture takes only the room the others leave: it pushes out older passing ones
    // (the list's tail), never one in use, and is not kept when they are not enough.
    auto oldest = std::prev(_order.end());
    while (_bytes > _budget && oldest != _order.begin()) {
        --oldest;
        if (!_entries.find(*oldest)->passing) break;
        oldest = drop(oldest);
    }
    if (_bytes > _budget) {
        _bytes -= image.sizeInBytes();
        _entries.remove(key);
        _order.pop_back();
    }
}

void SpriteCache::setBudget(qsizetype budgetBytes) {
    _budget = budgetBytes;
    shrink({});
}

void SpriteCache::shrink(const QString& keep) {
    auto oldest = _order.end();
    while (_bytes > _budget && oldest != _order.begin()) {
        --oldest;
        if (*oldest != keep) oldest = drop(oldest);
    }
}

std::list<QString>::iterator SpriteCache::drop(std::list<QString>::iterator use) {
    const auto found = _entries.find(*use);
    _bytes -= found->image.sizeInBytes();
    _entries.erase(found);
    if (_dropped.size() >= kMaxDropped) _dropped.clear();
    _dropped.insert(*use);
    return _order.erase(use);
}

}  // namespace vorlen
