#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/virtual_scheduler.h"
#include "app/net/json.h"
#include "app/net/live/table_event.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::server {

// A game server of one-round matches on a free port, under a virtual clock. Every frame it
// sends must read as a known event with the client's decoder, or the test fails.
class CheckedServerTest : public ::testing::Test {
protected:
    explicit CheckedServerTest(std::uint32_t seed) {
        GameServerOptions options;
        options.port = 0;
        options.seed = seed;
        options.table.rounds = 1;
        server = std::make_unique<GameServer>(options);
        QObject::connect(&server->hub(), &TableHub::frameSent,
                         [this](const QString&, const QByteArray& frame) {
                             try {
                                 if (std::holds_alternative<UnknownEvent>(
                                         parseTableEvent(parseJson(frame.toStdString()))))
                                     unreadable.push_back(frame.toStdString());
                             } catch (const std::exception&) {
                                 unreadable.push_back(frame.toStdString());
                             }
                         });
    }
    ~CheckedServerTest() override { EXPECT_TRUE(unreadable.empty()) << unreadable.front(); }

    // Runs the network and moves virtual time until the condition holds, `patience` steps at most.
    bool until(const std::function<bool()>& done, qint64 stepMs = 100) {
        for (int i = 0; i < patience; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (done()) return true;
            QTest::qWait(1);  // the network's turn
            clock.advance(stepMs);
        }
        return false;
    }

    VirtualScheduler clock;
    ScopedScheduler installed{clock};
    std::unique_ptr<GameServer> server;
    std::vector<std::string> unreadable;
    int patience = 5000;
};

}  // namespace vorlen::server
