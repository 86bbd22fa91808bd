#include "app/net/path_segment.h"

#include <QUrl>

#include <stdexcept>

namespace vorlen {

QString pathSegment(const QString& id) {
    if (id == u"." || id == u"..") {
        throw std::invalid_argument("an id cannot be a dot segment");
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

}  // namespace vorlen
