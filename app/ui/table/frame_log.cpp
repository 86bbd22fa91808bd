/*
 * Appends one timing line per painted frame to the file named by an environment variable, and
 * measures the painting thread's processor time for those lines.
 */
#include "app/ui/table/frame_log.h"

#include <QDateTime>
#include <QElapsedTimer>

#ifdef Q_OS_UNIX
#include <time.h>
#endif

namespace vorlen {

std::unique_ptr<FrameLog> FrameLog::fromEnvironment() {
    const QString path = qEnvironmentVariable("VORLEN_FRAME_LOG");
    // Unset or empty variable, or a file that failed to open, gives null, so nothing is ever
    // written to a closed file.
    if (path.isEmpty()) return nullptr;
    std::unique_ptr<FrameLog> log(new FrameLog(path));
    if (!log->_file.isOpen()) return nullptr;
    return log;
}

FrameLog::FrameLog(const QString& path) : _file(path) {
    (void)_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void FrameLog::frame(qint64 paintMicros, qint64 paintedPixels, const QString& moving,
                     const QString& costs) {
    QString line = QStringLiteral("%1 %2 %3 %4")
                       .arg(QDateTime::currentMSecsSinceEpoch())
                       .arg(paintMicros)
                       .arg(paintedPixels)
                       .arg(moving.isEmpty() ? QStringLiteral("-") : moving);
    if (!costs.isEmpty()) line += QStringLiteral(" | ") + costs;
    line += u'\n';
    _file.write(line.toUtf8());
    // Flushing each line keeps the log on disk even if the program stops abruptly.
    _file.flush();
}

qint64 FrameLog::threadCpuMicros() {
#ifdef Q_OS_UNIX
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    // Seconds and nanoseconds combined into microseconds.
    return qint64(spent.tv_sec) * 1000000 + spent.tv_nsec / 1000;
#else
    // Elsewhere, elapsed wall time since the first call stands in for processor time.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.nsecsElapsed() / 1000;
#endif
}

}  // namespace vorlen
