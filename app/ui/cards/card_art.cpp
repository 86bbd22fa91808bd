#include "app/ui/cards/card_art.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <utility>

#include "app/ui/cards/card_art_svg.h"

Q_LOGGING_CATEGORY(lcCardArt, "vorlen.cardart")

namespace vorlen {

const QPicture* CardArt::of(const QString& key) {
    const PictureCaches* caches = PictureCaches::inUse();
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

QCoro::Task<> preloadCardArt(CardArtStore* store, QPointer<const QObject> owner) {
    return preloadCardArt(store, cardArtDocuments(), std::move(owner));
}

QCoro::Task<> preloadCardArt(CardArtStore* store, std::vector<CardArtDocument> documents,
                             QPointer<const QObject> owner) {
    const bool owned = !owner.isNull();
    for (const auto& document : documents) {
        if (store->of(document.key)) continue;
        try {
            co_await store->load(document.key, document.svg);
        } catch (const CardArtError& error) {
            qCWarning(lcCardArt) << "skipping card picture:" << error.what();
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (owned && !owner) co_return;
    }
}

void CardArtPainter::paint(QPainter& painter, const QRectF& box) const {
    if (!picture) return;
    painter.save();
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
