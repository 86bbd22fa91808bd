#pragma once

#include <QString>

#include "app/net/json.h"
#include "app/net/reply_decoding.h"

namespace vorlen {

// The signed-in player's own account.
struct AccountPlayer {
    QString id = {};
    QString tag = {};  // public code, shown on the profile and used to find friends
    QString phone = {};
    QString displayName = {};
    QString countryCode = {};
    QString city = {};
    QString avatarUrl = {};  // path or URL of the picture; empty when there is none

    // The seven members in this order; decodeAccountPlayer reads it back.
    Json toJson() const;

    friend bool operator==(const AccountPlayer&, const AccountPlayer&) = default;
};

// A signed-in session.
struct AuthSession {
    QString token = {};
    AccountPlayer player = {};
    bool isNew = false;             // the account was just created
    decode::CountMap welcome = {};  // welcome gifts of a new account

    friend bool operator==(const AuthSession&, const AuthSession&) = default;
};

AccountPlayer decodeAccountPlayer(const Json& object);
// Needs a text "token" and an object "player".
AuthSession decodeAuthSession(const Json& reply);

}  // namespace vorlen
