#pragma once

#include "app/platform/url_launcher.h"

namespace vorlen {

// Links open in the desktop's default browser or mail program.
class DesktopUrlLauncher final : public UrlLauncher {
protected:
    bool openAllowed(const QUrl& url) override;
};

}  // namespace vorlen
