#include "app/ui/players/avatar_address.h"

namespace vorlen {

std::optional<QString> avatarAddress(const QUrl& base, const QString& path) {
    if (path.isEmpty() || path.contains(u"://") || path.startsWith(u"//")) return std::nullopt;
    const QString basePath = base.path(QUrl::FullyEncoded);
    QUrl url = base;
    url.setPath((basePath.endsWith(u'/') ? basePath.chopped(1) : basePath) + path,
                QUrl::TolerantMode);
    if (!url.isValid() || url.host() != base.host()) return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace vorlen
