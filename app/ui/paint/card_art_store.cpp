#include "app/ui/paint/card_art_store.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vorlen {

namespace {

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

}  // namespace vorlen
