#include "app/platform/desktop_url_launcher.h"

#include <QDesktopServices>

namespace vorlen {

bool DesktopUrlLauncher::openAllowed(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace vorlen
