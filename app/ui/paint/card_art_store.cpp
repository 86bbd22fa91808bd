/*
 * Turns SVG card documents into recorded QPictures and keeps them by key in the store's map.
 * load() renders one document on the calling thread. preload() hands each document that is neither
 * stored nor under way to runOffThread and counts it in a Batch. Each result comes back through
 * arrived(), which stores the picture or logs the error, drops the key from _underWay and notifies
 * once no key is left under way. The coroutine resumes on the Batch's done signal, so it ends once
 * its own documents have all come back, even if the store was destroyed meanwhile.
 */
#include "app/ui/paint/card_art_store.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <QCoro/QCoroSignal>

#include "app/core/off_thread.h"

Q_LOGGING_CATEGORY(lcCardArtStore, "vorlen.cardart")

namespace vorlen {

namespace {

std::shared_ptr<const QPicture> render(const QString& key, const QString& svg) {
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid())
        throw CardArtError("card picture " + key.toStdString() + " does not parse");
    auto picture = std::make_shared<QPicture>();
    {
        // The painter lives in its own scope so that recording ends before the picture is checked.
        // The view box's size is used as the target, so the picture keeps the document's own
        // coordinates.
        QPainter painter(picture.get());
        renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size()));
    }
    // A document that parses but draws nothing records zero bytes or an empty bounding rectangle;
    // both count as errors, so no blank card is ever stored.
    if (picture->size() == 0 || picture->boundingRect().isEmpty())
        throw CardArtError("card picture " + key.toStdString() + " is empty");
    return picture;
}

// A document recorded on a worker thread: its picture, or why there is none.
struct Recorded {
    std::shared_ptr<const QPicture> picture;
    QString error;

    static Recorded of(const CardArtDocument& document) {
        // Only CardArtError is caught and turned into a message, so a failure crosses back to the
        // UI thread as data instead of as an exception.
        try {
            return {render(document.key, document.svg), {}};
        } catch (const CardArtError& error) {
            return {nullptr, QString::fromUtf8(error.what())};
        }
    }
};

// The pictures one preload waits for. It lives as long as the preload, even past its store, so
// the preload always ends.
class Batch final : public QObject {
    Q_OBJECT
public:
    int pending = 0;
    void arrived() {
        if (--pending == 0) Q_EMIT done();
    }
Q_SIGNALS:
    void done();
};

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

QCoro::Task<> CardArtStore::preload(std::vector<CardArtDocument> documents) {
    auto batch = std::make_shared<Batch>();
    const QPointer<CardArtStore> self(this);
    for (auto& document : documents) {
        // A key that is stored or already in flight from another preload is skipped, so it is
        // neither rendered twice nor counted in this batch, and this preload does not wait for it.
        if (of(document.key) || _underWay.count(document.key)) continue;
        _underWay.insert(document.key);
        ++_renders;
        ++batch->pending;
        runOffThread(
            batch.get(), [document] { return Recorded::of(document); },
            [self, batch = batch.get(), key = document.key](const Recorded& recorded) {
                if (self) self->arrived(key, recorded.picture, recorded.error);
                batch->arrived();
            });
    }
    // With nothing new to render, the coroutine ends at once. Otherwise it suspends until the last
    // arrival brings pending to zero.
    if (batch->pending > 0) co_await qCoro(batch.get(), &Batch::done);
}

void CardArtStore::arrived(const QString& key, const std::shared_ptr<const QPicture>& picture,
                           const QString& error) {
    _underWay.erase(key);
    if (picture) {
        _pictures[key] = picture;
    } else {
        qCWarning(lcCardArtStore).noquote() << "skipping card picture:" << error;
    }
    // Across overlapping preloads, this notifies only when the last key of all of them has
    // arrived.
    if (_underWay.empty()) notify();
}

}  // namespace vorlen

#include "card_art_store.moc"
