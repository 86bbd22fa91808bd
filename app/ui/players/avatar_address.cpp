#include "app/ui/players/avatar_address.h"

#include "app/net/api_config.h"

namespace vorlen {

std::optional<QString> avatarAddress(const QUrl& base, const QString& path) {
    if (path.isEmpty() || path.contains(u"://") || path.startsWith(u"//")) return std::nullopt;
    QUrl url = base;
    url.setPath(ApiConfig::_join(base.path(QUrl::FullyEncoded), path), QUrl::TolerantMode);
    // After the join, a URL that became invalid or whose host differs from the base's gives no
    // address, a second guard besides the early string checks.
    if (!url.isValid() || url.host() != base.host()) return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace vorlen
