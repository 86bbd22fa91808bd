#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace vorlen {

// The address of an avatar picture: the server's path under the API base, joined as API paths
// are (so dot segments never leave the base path). Scheme, host and port only ever come from
// `base`: an empty path, or one that names a host of its own ("://" anywhere, or a leading "//"),
// gives no address.
std::optional<QString> avatarAddress(const QUrl& base, const QString& path);

}  // namespace vorlen
