#pragma once

#include <QPicture>
#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

#include "app/ui/paint/picture_caches.h"

#include <vector>

class QPainter;

namespace vorlen {

// The card pictures of the caches in use (see PictureCaches::Use).
namespace CardArt {
// The picture under `key`, or nullptr (also outside any caches in use).
const QPicture* of(const QString& key);
}  // namespace CardArt

// The 32 faces in deck order, then the back.
std::vector<CardArtDocument> cardArtDocuments();

// Loads every card picture into `store` off the UI thread, which stays free to paint meanwhile.
// A document that fails is logged and skipped; the preload still completes (the views show a
// missing picture as an empty frame), also when the store is gone first.
QCoro::Task<> preloadCardArt(CardArtStore& store);
QCoro::Task<> preloadCardArt(CardArtStore& store, std::vector<CardArtDocument> documents);

// Paints a card picture into a box: clipped to the card's rounded outline and scaled from the
// 100 x 140 card space.
struct CardArtPainter {
    const QPicture* picture = nullptr;

    void paint(QPainter& painter, const QRectF& box) const;
    bool shouldRepaint(const CardArtPainter& old) const { return picture != old.picture; }
};

}  // namespace vorlen
