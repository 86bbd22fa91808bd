#pragma once

#include <QString>

#include "app/platform/url_launcher.h"

namespace vorlen {

// Links open in the desktop's default browser or mail program.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    // How long the opener may run before the link counts as opened: an opener that starts the
    // browser itself lasts as long as the browser does.
    static constexpr int kAnswerWithinMs = 5000;

    // `opener`: the program given the link on desktops where Qt only starts one and never
    // hears whether it managed (xdg-open).
    explicit DesktopUrlLauncher(QString opener = QStringLiteral("xdg-open"))
        : _opener(std::move(opener)) {}

protected:
    QCoro::Task<bool> openAllowed(QUrl url) override;

private:
    QString _opener;
};

}  // namespace vorlen
