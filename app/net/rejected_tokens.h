#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace vorlen {

// Where the server's refusals of a bearer token meet: a 401 to a request that carried one, a
// table or presence socket refused for it. The session that holds the token ends on it; a
// token of an older session is nobody's any more. One for the process, like the API's address:
// every API client and socket of every screen reports here. Tokens are never logged.
class RejectedTokens final : public QObject {
    Q_OBJECT
public:
    static RejectedTokens& instance();

    void report(const QString& token);
    // The token of an "authorization: Bearer <token>" header; nothing without one.
    void reportBearer(const QByteArray& authorization);

Q_SIGNALS:
    void rejected(const QString& token);

private:
    RejectedTokens() = default;
};

}  // namespace vorlen
