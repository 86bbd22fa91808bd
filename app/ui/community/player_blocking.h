#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include "app/core/settled.h"
#include "app/net/json.h"

namespace vorlen {

class ApiClient;

// Blocks `playerId`. After a lost answer the blocked players are read again: the block holds
// when the player is among them, and that is a success; otherwise the failure is an
// UnconfirmedChange (a second block is harmless: the server keeps one).
QCoro::Task<Settled<Json>> blockAndConfirm(const ApiClient& api, QString playerId);

}  // namespace vorlen
