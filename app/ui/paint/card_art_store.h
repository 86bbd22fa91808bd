#pragma once

#include <QPicture>
#include <QString>

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/core/observable.h"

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

// Card pictures recorded once from their SVG documents, one store per window (in its
// PictureCaches). Keys: "F:" + card code for a face, "B:zellij" for the back. Notifies when a
// preload has ended.
class CardArtStore final : public Observable {
    Q_OBJECT
public:
    // The cached picture, or nullptr. The same object on every call.
    const QPicture* of(const QString& key) const;
    // Renders `svg` and stores it under `key` unless the key is cached already. Throws
    // CardArtError when the document does not render.
    QCoro::Task<> load(QString key, QString svg);
    // Records the documents not cached yet on worker threads, all at once, and stores each
    // picture on the UI thread as it arrives; ends when every one has arrived, even when the
    // store is gone by then. A document that fails is logged and skipped.
    QCoro::Task<> preload(std::vector<CardArtDocument> documents);
    // Whether pictures are still being recorded: a deal waits for its cards' pictures.
    bool loading() const { return !_underWay.empty(); }
    // How many documents were rendered so far (a second preload renders none).
    int renderCount() const { return _renders; }

private:
    void arrived(const QString& key, const std::shared_ptr<const QPicture>& picture,
                 const QString& error);

    std::map<QString, std::shared_ptr<const QPicture>> _pictures;
    std::set<QString> _underWay;
    int _renders = 0;
};

}  // namespace vorlen
