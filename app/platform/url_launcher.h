#pragma once

#include <QUrl>

#include <QCoro/QCoroTask>

namespace vorlen {

// The system's handler of links (browser, mail program). Only https and mailto links are
// handed on: any other scheme could start a program or read a local file.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // Whether `url` is a link the launcher hands to the system.
    static bool allowed(const QUrl& url);

    // Opens `url`; false when it is not allowed or the system could not open it.
    QCoro::Task<bool> open(QUrl url);

protected:
    virtual QCoro::Task<bool> openAllowed(QUrl url) = 0;
};

}  // namespace vorlen
