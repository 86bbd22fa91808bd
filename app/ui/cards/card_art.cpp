/*
 * Supplies card art for a store to preload: the SVG documents of every deck face and the one card
 * back. Face keys begin with "F:" and the back's key with "B:". It also paints a cached picture,
 * scaled into a card box.
 */
#include "app/ui/cards/card_art.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "app/ui/cards/card_art_svg.h"

namespace vorlen {

const QPicture* CardArt::of(const QString& key) {
    const PictureCaches* caches = PictureCaches::inUse();
    // With no caches in use there is no art, and paint() then draws nothing.
    return caches ? caches->art.of(key) : nullptr;
}

std::vector<CardArtDocument> cardArtDocuments() {
    std::vector<CardArtDocument> documents;
    for (const Card card : buildDeck())
        documents.push_back(
            {QStringLiteral("F:") + QString::fromStdString(card.code()), cardFaceSvg(card)});
    documents.push_back({QStringLiteral("B:zellij"), cardBackSvg()});
    return documents;
}

QCoro::Task<> preloadCardArt(CardArtStore& store) {
    return store.preload(cardArtDocuments());
}

QCoro::Task<> preloadCardArt(CardArtStore& store, std::vector<CardArtDocument> documents) {
    return store.preload(std::move(documents));
}

void CardArtPainter::paint(QPainter& painter, const QRectF& box) const {
    if (!picture) return;
    painter.save();
    // The picture is drawn in a 100 by 140 space. For example, a box 50 px wide gives a corner
    // radius of 3 and a horizontal scale of 0.5.
    const double radius = 6 * box.width() / 100;
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 100, box.height() / 140);
    painter.drawPicture(0, 0, *picture);
    painter.restore();
}

}  // namespace vorlen
