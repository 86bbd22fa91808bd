#pragma once

#include <QPicture>
#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

#include "app/core/observable.h"
#include "app/ui/paint/picture_caches.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

class QPainter;

namespace vorlen {

// A card document that the SVG renderer refused or rendered as nothing.
class CardArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CardArtDocument {
    QString key;
    QString svg;
};

// Card pictures recorded once from their SVG documents. Keys: "F:" + card code for a face,
// "B:zellij" for the back. The window's services own one store and install it for the card
// painters (which draw without a widget to look it up from); tests install a fresh one.
// Notifies when a preload has ended.
class CardArtStore final : public Observable {
    Q_OBJECT
public:
    const QPicture* of(const QString& key) const;
    QCoro::Task<> load(QString key, QString svg);
    // Records the documents not cached yet on worker threads, all at once, and stores each
    // picture on the UI thread as it arrives; ends when every one has arrived.
    QCoro::Task<> preload(std::vector<CardArtDocument> documents);
    // Whether pictures are still being recorded: a deal waits for its cards' pictures.
    bool loading() const { return !_underWay.empty(); }
    int renderCount() const { return _renders; }

private:
    void arrived(const QString& key, const std::shared_ptr<const QPicture>& picture,
                 const QString& error);

    std::map<QString, std::shared_ptr<const QPicture>> _pictures;
    std::set<QString> _underWay;
    int _renders = 0;
};

// The card pictures of the installed store.
class CardArt {
public:
    // The cached picture, or nullptr. The same object on every call.
    static const QPicture* of(const QString& key);
    // Renders `svg` and stores it under `key` unless the key is cached already. Throws
    // CardArtError when the document does not render.
    static QCoro::Task<> load(QString key, QString svg);
    // How many documents were rendered so far (a second preload renders none).
    static int renderCount();
    // Whether a preload into the installed store is under way.
    static bool loading();

    // The installed store; tools that install none share one that lives for the whole run.
    static CardArtStore& store();
    // Installs `store` (nullptr: the tools' one) and returns the one installed before.
    static CardArtStore* install(CardArtStore* store);
};

// A store of its own for as long as it lives (a window, a test), with the picture caches made
// from it: sprites rasterised from one store's art never reach another's painters.
class ScopedCardArt {
public:
    ScopedCardArt()
        : _previous(CardArt::install(&_store)),
          _previousPictures(PictureCaches::install(&_pictures)) {}
    ~ScopedCardArt() {
        PictureCaches::install(_previousPictures);
        CardArt::install(_previous);
    }
    ScopedCardArt(const ScopedCardArt&) = delete;
    ScopedCardArt& operator=(const ScopedCardArt&) = delete;
    CardArtStore& store() { return _store; }
    PictureCaches& pictures() { return _pictures; }

private:
    CardArtStore _store;
    PictureCaches _pictures;
    CardArtStore* _previous;
    PictureCaches* _previousPictures;
};

// The 32 faces in deck order, then the back.
std::vector<CardArtDocument> cardArtDocuments();

// Loads every card picture into the installed store off the UI thread, which stays free to
// paint meanwhile. A document that fails is logged and skipped; the preload still completes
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
