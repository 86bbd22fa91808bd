#include "app/ui/cards/card_art.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <utility>

#include "app/ui/cards/card_art_svg.h"

Q_LOGGING_CATEGORY(lcCardArt, "vorlen.cardart")

namespace vorlen {

namespace {

CardArtStore*& installed() {
    static CardArtStore* store = nullptr;
    return store;
}

std::unique_ptr<const QPicture> render(const QString& key, const QString& svg) {
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid())
        throw CardArtError("card picture " + key.toStdString() + " does not parse");
    auto picture = std::make_unique<QPicture>();
    {
        QPainter painter(picture.get());
        renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size()));
    }
    if (picture->size() == 0 || picture->boundingRect().isEmpty())
        throw CardArtError("card picture " + key.toStdString() + " is empty");
    return picture;
}

}  // namespace

const QPicture* CardArtStore::of(const QString& key) const {
    const auto found = _pictures.find(key);
    return found == _pictures.end() ? nullptr : found->second.get();
}

QCoro::Task<> CardArtStore::load(QString key, QString svg) {
    if (of(key)) co_return;
    ++_renders;
    _pictures[key] = render(key, svg);
    co_return;
}

CardArtStore& CardArt::store() {
    if (CardArtStore* store = installed()) return *store;
    static CardArtStore* tools = new CardArtStore;
    return *tools;
}

CardArtStore* CardArt::install(CardArtStore* store) {
    return std::exchange(installed(), store);
}

const QPicture* CardArt::of(const QString& key) {
    return store().of(key);
}

QCoro::Task<> CardArt::load(QString key, QString svg) {
    return store().load(std::move(key), std::move(svg));
}

int CardArt::renderCount() {
    return store().renderCount();
}

std::vector<CardArtDocument> cardArtDocuments() {
    std::vector<CardArtDocument> documents;
    for (const Card card : buildDeck())
        documents.push_back(
            {QStringLiteral("F:") + QString::fromStdString(card.code()), cardFaceSvg(card)});
    documents.push_back({QStringLiteral("B:zellij"), cardBackSvg()});
    return documents;
}

QCoro::Task<> preloadCardArt() {
    return preloadCardArt(cardArtDocuments());
}

QCoro::Task<> preloadCardArt(std::vector<CardArtDocument> documents) {
    for (const auto& document : documents) {
        if (CardArt::of(document.key)) continue;
        try {
            co_await CardArt::load(document.key, document.svg);
        } catch (const CardArtError& error) {
            qCWarning(lcCardArt) << "skipping card picture:" << error.what();
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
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
