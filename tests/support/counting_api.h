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
    QCoro::Task<Json> _send(Request request) const override {
        const Finished counted{_finished};
        co_return co_await ApiClient::_send(std::move(request));
    }

private:
    struct Finished {
        int& count;
        ~Finished() { ++count; }
    };
    mutable int _finished = 0;
};

}  // namespace vorlen::test
