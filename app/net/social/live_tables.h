#pragma once

#include <QList>
#include <QString>

#include "app/net/json.h"

namespace vorlen {

// One seat of a live table. Its numbers must be whole: 2.0 fails the reply.
struct LiveTablePlayer {
    qint64 seat = 0;
    bool ai = false;
    QString name = {};
    QString avatar = {};
    bool vip = false;

    friend bool operator==(const LiveTablePlayer&, const LiveTablePlayer&) = default;
};

// A table being played that may be watched. Its numbers must be whole.
struct LiveTableView {
    QString tableId = {};
    bool tournament = false;
    qint64 watchers = 0;
    qint64 usScore = 0;
    qint64 themScore = 0;
    QList<LiveTablePlayer> players = {};

    friend bool operator==(const LiveTableView&, const LiveTableView&) = default;
};

// "tables" of the live-tables reply.
QList<LiveTableView> decodeLiveTables(const Json& reply);

}  // namespace vorlen
