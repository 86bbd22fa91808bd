/*
 * Checks outside ids and percent-encodes them so each becomes one URL path segment.
 */
#include "app/net/path_segment.h"

#include <QUrl>

#include <stdexcept>

namespace vorlen {

bool staysOneSegment(const QString& decoded) {
    return decoded != u"." && decoded != u".." && !decoded.contains(u'/') &&
           !decoded.contains(u'\\');
}

QString pathSegment(const QString& id) {
    if (!staysOneSegment(id)) {
        throw std::invalid_argument("an id must stay one path segment");
    }
    // The check runs on the raw id, so "%2F" inside an id is literal text and is encoded to
    // "%252F".
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

}  // namespace vorlen
