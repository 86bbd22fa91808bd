#pragma once

#include "app/net/api_client.h"

namespace vorlen::test {

// The client of the back end, counting the exchanges it has finished (answered or failed):
// a test waits for the reply it checks, however long the way back takes.
class CountingApi : public ApiClient {
public:
    using ApiClient::ApiClient;
    int finished() const { return _finished; }

protected:
    QCoro::Task<Json> _get(const QString& path, GetOptions options) const override {
        const Finished counted{_finished};
        co_return co_await ApiClient::_get(path, std::move(options));
    }
    QCoro::Task<Json> _post(const QString& path, const Json& body,
                            std::optional<QString> token) const override {
        const Finished counted{_finished};
        co_return co_await ApiClient::_post(path, body, std::move(token));
    }

private:
    struct Finished {
        int& count;
        ~Finished() { ++count; }
    };
    mutable int _finished = 0;
};

}  // namespace vorlen::test
