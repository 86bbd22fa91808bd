#pragma once

#include <memory>
#include <vector>

#include "app/net/json.h"
#include "app/net/live/live_table_client.h"
#include "tests/support/fake_table_channel.h"

namespace vorlen::test {

// A table socket client whose server is the test: the test hands it events and connection
// changes, and reads back every command it sent, decoded, on all of its connections.
class ScriptedTable {
public:
    ScriptedTable();

    // The client to hand to the controller under test (once).
    std::unique_ptr<LiveTableClient> takeClient();

    void send(const TableEvent& event);
    // Drops the connection: the client announces reconnecting and opens again after 2 s.
    void dropConnection();
    // The connection goes silent, as a frozen server or network: no frame, no pong. The client
    // gives it up two ping periods later, announces reconnecting and opens again 2 s after.
    void freeze();
    // The first frame of the current connection: the client announces connected.
    void greet();

    std::vector<Json> commands() const;
    Json lastCommand() const;

private:
    FakeChannels _channels;
    std::unique_ptr<LiveTableClient> _owned;
    LiveTableClient* _client = nullptr;
};

}  // namespace vorlen::test
