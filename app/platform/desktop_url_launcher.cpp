#include "app/platform/desktop_url_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include <QCoro/QCoroProcess>

#include <chrono>
#include <memory>

#include "app/core/release_later.h"

namespace vorlen {

QCoro::Task<bool> DesktopUrlLauncher::openAllowed(QUrl url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt starts xdg-open and answers yes once it runs, even when it then finds nothing to open
    // the link with; its exit status says whether it did.
    if (!QStandardPaths::findExecutable(_opener).isEmpty()) {
        // Later: the wait that ends in a slot of the process may still be running in it.
        std::unique_ptr<QProcess, LaterDeleter> process(new QProcess);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        const QStringList arguments{url.toString(QUrl::FullyEncoded)};
        auto io = qCoro(process.get());
        auto started = io.start(_opener, arguments);
        if (!co_await std::move(started)) co_return false;
        auto finished = io.waitForFinished(std::chrono::milliseconds(kAnswerWithinMs));
        if (!co_await std::move(finished)) {
            // Still running: it is the browser itself, which took the link. It goes when it ends.
            QProcess* running = process.release();
            QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
            co_return true;
        }
        co_return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    }
#endif
    co_return QDesktopServices::openUrl(url);
}

}  // namespace vorlen
