#pragma once

#include <QPicture>
#include <QString>

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <stdexcept>

namespace vorlen {

// A card document that the SVG renderer refused or rendered as nothing.
class CardArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Card pictures recorded once from their SVG documents, one store per window (in its
// PictureCaches). Keys: "F:" + card code for a face, "B:zellij" for the back.
class CardArtStore {
public:
    // The cached picture, or nullptr. The same object on every call.
    const QPicture* of(const QString& key) const;
    // Renders `svg` and stores it under `key` unless the key is cached already. Throws
    // CardArtError when the document does not render.
    QCoro::Task<> load(QString key, QString svg);
    // How many documents were rendered so far (a second preload renders none).
    int renderCount() const { return _renders; }

private:
    std::map<QString, std::unique_ptr<const QPicture>> _pictures;
    int _renders = 0;
};

}  // namespace vorlen
