/*
 * Turns the live-tables reply into LiveTableView records. decodeLiveTables reads the "tables"
 * list, each entry goes through decodeLiveTableView, and that table's "players" list goes through
 * decodeLiveTablePlayer in turn.
 */
#include "app/net/social/live_tables.h"

#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

// Only the name is read with the Name text kind; the avatar uses the default kind.
LiveTablePlayer decodeLiveTablePlayer(const Json& object) {
    return LiveTablePlayer{.seat = decode::wholeNumber(object, "seat"),
                           .ai = decode::flag(object, "ai"),
                           .name = decode::text(object, "name", decode::TextKind::Name),
                           .avatar = decode::text(object, "avatar"),
                           .vip = decode::flag(object, "vip")};
}

// The seats are read by the same recordList helper as the tables, one object per seat.
LiveTableView decodeLiveTableView(const Json& object) {
    return LiveTableView{.tableId = decode::text(object, "tableId"),
                         .tournament = decode::flag(object, "tournament"),
                         .watchers = decode::wholeNumber(object, "watchers"),
                         .usScore = decode::wholeNumber(object, "usScore"),
                         .themScore = decode::wholeNumber(object, "themScore"),
                         .players = decode::recordList(object, "players", decodeLiveTablePlayer)};
}

}  // namespace

// No cap is passed to recordList here, unlike the conversation and store lists.
QList<LiveTableView> decodeLiveTables(const Json& reply) {
    return decode::recordList(reply, "tables", decodeLiveTableView);
}

}  // namespace vorlen
