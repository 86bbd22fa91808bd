#pragma once

#include <QString>

namespace vorlen {

// An id from outside (a player id from a reply, say) made into exactly one path segment:
// every character outside the unreserved set is percent-encoded, so "/", "?" and "#" cannot
// change the path or add a query. An id of only dots would be a dot segment however it is
// encoded (percent-encoded dots are still dots to a URL); it is refused with
// std::invalid_argument before any request is made.
QString pathSegment(const QString& id);

}  // namespace vorlen
