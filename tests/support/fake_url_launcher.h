#pragma once

#include <QList>
#include <QUrl>

#include "app/platform/url_launcher.h"

namespace vorlen::test {

// Records every link the launcher's guard let through; answers `opens`.
class FakeUrlLauncher final : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool opens = true;

protected:
    QCoro::Task<bool> openAllowed(QUrl url) override {
        opened << url;
        co_return opens;
    }
};

}  // namespace vorlen::test
