#pragma once

#include <QByteArray>

#include "app/net/json.h"

namespace vorlen {

// The reply object of a body: its bytes read in the charset of the content type (UTF-8 when
// none is named or the named one is unknown, since JSON is UTF-8), parsed as JSON. A body that
// cannot be read or parsed, or is not an object, gives an empty object.
Json replyObject(const QByteArray& body, const QByteArray& contentType);

}  // namespace vorlen
