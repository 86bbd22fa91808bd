/*
 * Routes Qt messages through one static handler while a LogCapture lives. Without a category it
 * records everything. With one, it keeps that category's info messages, drops its other messages,
 * and passes every other category on to the handler it replaced.
 */
#include "tests/support/log_capture.h"

#include <cstring>

namespace vorlen::test {
namespace {
// One capture at a time: the newest sets this pointer, and its destructor clears it.
LogCapture* active = nullptr;
}

LogCapture::LogCapture(const char* category) : _category(category) {
    active = this;
    _previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(_previous);
    active = nullptr;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (active && !active->_category) {
        active->_lines.append(QString::fromLatin1(context.category ? context.category : "") +
                              QStringLiteral(": ") + message);
        return;
    }
    // Messages of this category that are not info are neither recorded nor passed on.
    if (active && context.category && std::strcmp(context.category, active->_category) == 0) {
        if (type == QtInfoMsg) active->_lines.append(message);
        return;
    }
    if (active && active->_previous) active->_previous(type, context, message);
}

}  // namespace vorlen::test
