#include "app/platform/termination_request.h"

#ifndef _WIN32
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include <utility>
#endif

namespace vorlen {

#ifdef _WIN32

void closeOnTerminationRequest(QObject*, std::function<void()>) {}

#else

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int requestPipe[2] = {-1, -1};  // written by the handler, read on the event loop

void onSignal(int) {
    // The first request goes to the event loop; the handlers give way to the default ones, so a
    // second request ends the program even if the first could not.
    for (const int number : kSignals) std::signal(number, SIG_DFL);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &byte, 1);
}

}  // namespace

void closeOnTerminationRequest(QObject* context, std::function<void()> close) {
    if (requestPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, requestPipe) != 0) return;
    auto* notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [notifier, close = std::move(close)] {
                         char byte;
                         [[maybe_unused]] const ssize_t read = ::read(requestPipe[0], &byte, 1);
                         notifier->setEnabled(false);
                         close();
                     });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        // A signal ignored by whoever started us (nohup) stays ignored.
        struct sigaction before = {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

#endif

}  // namespace vorlen
