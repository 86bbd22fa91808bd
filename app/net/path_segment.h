#pragma once

#include <QString>

namespace vorlen {

// Whether a path segment, once percent-decoded, is still one segment to any server: no "/" or
// "\" inside it (many servers and proxies decode "%2F" and take "\" as a separator) and not a
// dot segment.
bool staysOneSegment(const QString& decoded);

// An id from outside (a player id from a reply, say) made into exactly one path segment:
// every character outside the unreserved set is percent-encoded, so "?" and "#" cannot add a
// query. An id that is not one segment however it is encoded (see staysOneSegment) is refused
// with std::invalid_argument before any request is made.
QString pathSegment(const QString& id);

}  // namespace vorlen
