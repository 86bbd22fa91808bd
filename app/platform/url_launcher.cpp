/*
 * Checks links against the allowed schemes and passes only allowed ones to the subclass's
 * openAllowed.
 */
#include "app/platform/url_launcher.h"

namespace vorlen {

bool UrlLauncher::allowed(const QUrl& url) {
    if (!url.isValid()) return false;
    // An https link needs a host; a mailto link needs a non-empty path, so a bare "mailto:" is
    // refused.
    if (url.scheme() == QLatin1String("https")) return !url.host().isEmpty();
    return url.scheme() == QLatin1String("mailto") && !url.path().isEmpty();
}

QCoro::Task<bool> UrlLauncher::open(QUrl url) {
    // A refused link never reaches openAllowed.
    if (!allowed(url)) co_return false;
    co_return co_await openAllowed(std::move(url));
}

}  // namespace vorlen
