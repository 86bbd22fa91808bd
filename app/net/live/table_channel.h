#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace vorlen {

// One connection of a table socket as LiveTableClient sees it: text frames out, text frames
// in, and an end. The production channel is a WebSocket; tests use an in-memory double.
class TableChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Sends one text frame. Text sent before the connection is up waits for it; text sent after
    // the end is lost.
    virtual void send(const QString& text) = 0;
    // How many of the frames sent so far were written to the connection, at once or once it
    // came up; they are written in the order sent. A frame not written by the end never left.
    virtual qint64 framesWritten() const = 0;
    // Closes the connection without waiting for it to finish; ended() may still follow.
    virtual void close() = 0;
    // Asks the peer for a sign of life (a WebSocket ping); pong() answers it. Nothing before the
    // connection is up.
    virtual void ping() {}

Q_SIGNALS:
    void textReceived(const QString& text);
    // Something arrived that is not a text frame; the connection goes on.
    void streamError();
    // The peer answered a ping.
    void pong();
    // The connection is over, or never came up. Emitted once, never from inside send().
    void ended();
    // The server refused the connection for its credentials (an upgrade answered 401). Emitted
    // instead of ended(), under the same terms.
    void refused();
};

// Opens a channel to a socket URL. May throw; the client then counts a failed attempt.
using ChannelFactory = std::function<std::unique_ptr<TableChannel>(const QUrl& url)>;

}  // namespace vorlen
