#pragma once

#include <QStringList>
#include <QWebSocket>

#include "app/core/scheduler.h"
#include "app/net/live/table_channel.h"

namespace vorlen {

// The production table channel: a QWebSocket with no subprotocol and no extra header. It
// holds text sent while connecting and sends it in order once connected (QWebSocket would
// drop it), refuses messages and frames above 1 MiB, and gives up an attempt that is not
// connected within 10 s. A refused connection reports one end, although Qt signals it twice;
// an upgrade answered 401 reports refused() rather than ended().
class WebSocketChannel final : public TableChannel {
    Q_OBJECT
public:
    static constexpr qint64 kMaxIncomingBytes = 1024 * 1024;
    static constexpr qint64 kConnectTimeoutMs = 10'000;

    explicit WebSocketChannel(const QUrl& url);
    ~WebSocketChannel() override;

    // The default channel factory of LiveTableClient.
    static std::unique_ptr<TableChannel> open(const QUrl& url);

    void send(const QString& text) override;
    qint64 framesWritten() const override { return _written; }
    void close() override;
    void ping() override;

private:
    void flush();
    void write(const QString& text);
    void finish();

    QWebSocket _socket;
    QStringList _pending;
    qint64 _written = 0;
    bool _ended = false;
    bool _connected = false;
    TimerHandle _connectTimeout;
};

}  // namespace vorlen
