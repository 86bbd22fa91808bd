#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>

#include "app/net/live/table_channel.h"

namespace vorlen::test {

// An in-memory table channel: records what is sent, lets the test deliver frames and end it.
class FakeTableChannel final : public TableChannel {
    Q_OBJECT
public:
    // Written at once while the connection lasts, lost after its end, as on a real one.
    void send(const QString& text) override {
        if (finished) return;
        sent.append(text);
        if (log) log->append(text);
        ++written;
    }
    qint64 framesWritten() const override { return written; }
    void close() override { closed = true; }
    // Like every live peer it answers pings, unless told to go silent.
    void ping() override {
        ++pings;
        if (answersPings) Q_EMIT pong();
    }

    void deliver(const QString& text) { Q_EMIT textReceived(text); }
    void deliverBinary() { Q_EMIT streamError(); }
    void end() {
        finished = true;
        Q_EMIT ended();
    }

    QStringList sent;
    qint64 written = 0;
    bool finished = false;
    std::shared_ptr<QStringList> log;  // when set, every frame written is added here too
    bool closed = false;
    int pings = 0;
    bool answersPings = true;
};

// Makes FakeTableChannels and keeps track of them; can be told to fail the next opens.
class FakeChannels {
public:
    ChannelFactory factory();

    // The channels opened so far, oldest first; an entry is null once the client let it go.
    const QList<QPointer<FakeTableChannel>>& opened() const { return _opened; }
    FakeTableChannel* last() const { return _opened.isEmpty() ? nullptr : _opened.last().data(); }
    const QList<QUrl>& urls() const { return _urls; }
    // The next n opens throw instead of making a channel.
    void throwNext(int n) { _throwing = n; }
    // Every frame written on any of the channels, in order, also on those let go.
    const QStringList& written() const { return *_written; }

private:
    std::shared_ptr<QStringList> _written = std::make_shared<QStringList>();
    QList<QPointer<FakeTableChannel>> _opened;
    QList<QUrl> _urls;
    int _throwing = 0;
};

}  // namespace vorlen::test
