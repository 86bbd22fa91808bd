#pragma once

#include <QPicture>
#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

#include <stdexcept>
#include <vector>

class QPainter;

namespace vorlen {

// A card document that the SVG renderer refused or rendered as nothing.
class CardArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process-wide store of card pictures, recorded once from their SVG documents and kept for
// the whole run. Keys: "F:" + card code for a face, "B:zellij" for the back.
class CardArt {
public:
    // The cached picture, or nullptr. The same object on every call.
    static const QPicture* of(const QString& key);
    // Renders `svg` and stores it under `key` unless the key is cached already. Throws
    // CardArtError when the document does not render.
    static QCoro::Task<> load(QString key, QString svg);
    // How many documents were rendered so far (a second preload renders none).
    static int renderCount();
};

struct CardArtDocument {
    QString key;
    QString svg;
};

// The 32 faces in deck order, then the back.
std::vector<CardArtDocument> cardArtDocuments();

// Loads every card picture one after another, yielding to the event loop between them so a
// splash keeps moving. A document that fails is logged and skipped; the preload still completes
// (the views show a missing picture as an empty frame).
QCoro::Task<> preloadCardArt();
QCoro::Task<> preloadCardArt(std::vector<CardArtDocument> documents);

// Paints a card picture into a box: clipped to the card's rounded outline and scaled from the
// 100 x 140 card space.
struct CardArtPainter {
    const QPicture* picture = nullptr;

    void paint(QPainter& painter, const QRectF& box) const;
    bool shouldRepaint(const CardArtPainter& old) const { return picture != old.picture; }
};

}  // namespace vorlen
