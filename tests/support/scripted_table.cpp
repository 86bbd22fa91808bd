/*
 * Builds a LiveTableClient on fake channels and keeps a raw pointer to it after the controller
 * takes ownership. Events are emitted straight from that client's signal, connection changes act
 * on the latest channel, and commands are decoded from everything written on every channel.
 */
#include "tests/support/scripted_table.h"

namespace vorlen::test {

ScriptedTable::ScriptedTable()
    : _owned(LiveTableClient::connect(QUrl(QStringLiteral("ws://127.0.0.1/vorlen/ws")),
                                      _channels.factory())),
      _client(_owned.get()) {}

std::unique_ptr<LiveTableClient> ScriptedTable::takeClient() {
    return std::move(_owned);
}

void ScriptedTable::send(const TableEvent& event) {
    Q_EMIT _client->eventReceived(event);
}

void ScriptedTable::dropConnection() {
    // With no channel opened yet this does nothing, as in freeze and greet.
    if (FakeTableChannel* channel = _channels.last()) channel->end();
}

void ScriptedTable::freeze() {
    if (FakeTableChannel* channel = _channels.last()) channel->answersPings = false;
}

void ScriptedTable::greet() {
    // An unknown kind of frame: it announces the connection and carries no event.
    if (FakeTableChannel* channel = _channels.last())
        channel->deliver(QStringLiteral(R"({"type":"hello"})"));
}

std::vector<Json> ScriptedTable::commands() const {
    std::vector<Json> commands;
    for (const QString& text : _channels.written()) {
        const QByteArray bytes = text.toUtf8();
        commands.push_back(parseJson(std::string_view(bytes.constData(), bytes.size())));
    }
    return commands;
}

Json ScriptedTable::lastCommand() const {
    const std::vector<Json> all = commands();
    // An empty Json when nothing has been written.
    return all.empty() ? Json() : all.back();
}

}  // namespace vorlen::test
