#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace vorlen {

// The network managers a client's requests go through, one at a time.
//
// Qt's HTTP thread reads a reply's status line and headers one byte at a time for as long as
// bytes keep coming, without going back to its events. A server that never ends its header
// block, or sends "100 Continue" for ever, holds that thread: every later request of its manager
// waits behind it, an abort never reaches it, and deleting the manager waits 5 s for the thread.
// A manager one of whose requests waits long for its headers, or was ended before them, is
// therefore retired: later requests go to a fresh one, and the retired one goes once its
// requests are done and its thread is seen to answer (a request to a closed local port, failed
// by that thread at once). One never seen to answer is left to the end of the process, without
// being waited for.
class HttpManagers {
public:
    // Applied to each manager as it is made.
    using Setup = std::function<void(QNetworkAccessManager&)>;
    // A request still without headers after this leaves its manager to what it has.
    static constexpr std::chrono::milliseconds kHeadersWait{3'000};

    explicit HttpManagers(Setup setup);

    // The manager for a new request; co-owned by the request, so it outlives a dropped client.
    std::shared_ptr<QNetworkAccessManager> current();
    // `manager` has a request without its headers: it serves no new one.
    void retire(const QNetworkAccessManager& manager);
    // Retires the manager of `reply` (made by `managers`) when the reply is still without its
    // headers after kHeadersWait, or is ended here (its time-out, the exit) before them.
    static void watch(const std::shared_ptr<HttpManagers>& managers, QNetworkReply* reply);

    // Retired managers not yet seen to answer.
    static int retiredWaiting();
    // After the last event loop, nothing hears the retired managers answer: waits for them at
    // most `wait`, releases those that answered and leaves the others.
    static void settleRetired(std::chrono::milliseconds wait);

private:
    Setup _setup;
    std::shared_ptr<QNetworkAccessManager> _current;
};

}  // namespace vorlen
