#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <functional>
#include <list>

namespace vorlen {

// Rasterised pictures kept by key, the least recently used dropped once the total passes a
// byte budget. Painting a table blits these instead of replaying vector drawings.
class SpriteCache {
public:
    explicit SpriteCache(qsizetype budgetBytes) : _budget(budgetBytes) {}

    // The image under `key`, made by `make` on the first request. QImage is shared, so the
    // copy returned stays valid even if the entry is later dropped.
    QImage get(const QString& key, const std::function<QImage()>& make);
    bool contains(const QString& key) const { return _entries.contains(key); }
    int size() const { return static_cast<int>(_entries.size()); }
    qsizetype bytes() const { return _bytes; }
    qsizetype budget() const { return _budget; }
    // Keeps `image` under `key` (replacing what was there), within the budget. A `passing`
    // picture, one that may not be drawn again, is kept behind all the others, the first to go
    // unless it is asked for again; it only takes room that pictures in use leave, else it is
    // not kept.
    void put(const QString& key, const QImage& image, bool passing = false);
    // A new budget, the least recently used dropped at once if it is smaller.
    void setBudget(qsizetype budgetBytes);
    // The image under `key`, or a null image; a hit counts as a use.
    QImage find(const QString& key);
    // How many pictures were put under a key dropped earlier for room: a cache too small for
    // what the frames draw makes the same pictures over and over.
    int madeAgain() const { return _madeAgain; }

private:
    // Drops the least recently used but `keep` until the total is within the budget.
    void shrink(const QString& keep);
    // Drops the entry at `use` for room; returns the next less recently used.
    std::list<QString>::iterator drop(std::list<QString>::iterator use);

    struct Entry {
        QImage image;
        std::list<QString>::iterator use;
        bool passing = false;  // put as passing and not asked for since
    };
    qsizetype _budget;
    qsizetype _bytes = 0;
    QHash<QString, Entry> _entries;
    std::list<QString> _order;  // most recent first
    // Keys dropped for room, forgotten past kMaxDropped.
    static constexpr int kMaxDropped = 2048;
    QSet<QString> _dropped;
    int _madeAgain = 0;
};

}  // namespace vorlen
