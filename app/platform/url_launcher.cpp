#include "app/platform/url_launcher.h"

namespace vorlen {

bool UrlLauncher::allowed(const QUrl& url) {
    if (!url.isValid()) return false;
    if (url.scheme() == QLatin1String("https")) return !url.host().isEmpty();
    return url.scheme() == QLatin1String("mailto") && !url.path().isEmpty();
}

}  // namespace vorlen
