#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace vorlen {

// Developer measurements of the table in the running program: when VORLEN_FRAME_LOG names a
// file, every frame painted on screen appends one line to it: wall-clock time (ms since the
// epoch), main-thread time spent painting (µs), the painted area (device pixels) and what moved,
// with "rebuild" when the frame shows a rebuild of the table.
// A tick of the frame clock that found nothing visible to repaint writes a line of 0 pixels.
// After " | " a line may name what took the frame's time (each part's main-thread µs, "felt=812").
// The bench scripts read it; without the variable nothing is written.
class FrameLog {
public:
    // The log the environment asks for, or nullptr.
    static std::unique_ptr<FrameLog> fromEnvironment();

    void frame(qint64 paintMicros, qint64 paintedPixels, const QString& moving,
               const QString& costs = {});

    // Main-thread processor time (µs), the cost of a frame on a loaded machine.
    static qint64 threadCpuMicros();

private:
    explicit FrameLog(const QString& path);
    QFile _file;
};

}  // namespace vorlen
