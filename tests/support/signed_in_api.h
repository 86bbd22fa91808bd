#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <utility>

#include "app/net/api_client.h"

namespace vorlen::test {

// A client of the back end that speaks for the player of `token`, as a signed-in session's
// client does, without a session.
class SignedInApi : public ApiClient {
public:
    SignedInApi(ApiConfig config, QString token,
                std::chrono::milliseconds timeout = ApiClient::defaultTimeout)
        : ApiClient(std::move(config), timeout) {
        authoriseWith([token = std::move(token)] { return std::optional<QString>(token); });
    }
};

}  // namespace vorlen::test
