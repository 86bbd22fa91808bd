/*
 * A process-wide hub that turns each reported token into one rejected signal for any listener.
 */
#include "app/net/rejected_tokens.h"

namespace vorlen {

RejectedTokens& RejectedTokens::instance() {
    static RejectedTokens hub;
    return hub;
}

void RejectedTokens::report(const QString& token) {
    Q_EMIT rejected(token);
}

void RejectedTokens::reportBearer(const QByteArray& authorization) {
    static const QByteArray kBearer = QByteArrayLiteral("Bearer ");
    if (!authorization.startsWith(kBearer)) return;  // sign-in: a wrong password, not a session
    // Everything after the seven-byte prefix is taken as the token; the prefix is matched
    // case-sensitively.
    report(QString::fromUtf8(authorization.mid(kBearer.size())));
}

}  // namespace vorlen
