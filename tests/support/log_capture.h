#pragma once

#include <QStringList>
#include <QtGlobal>

namespace vorlen::test {

// Collects the info messages of one logging category while it lives; other messages pass on
// to the handler that was installed before. Without a category it collects every message of
// every category and type, as "category: message".
class LogCapture {
public:
    explicit LogCapture(const char* category = nullptr);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return _lines; }
    void clear() { _lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    const char* _category;
    QStringList _lines;
    QtMessageHandler _previous = nullptr;
};

}  // namespace vorlen::test
