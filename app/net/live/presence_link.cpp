/*
 * Holds one presence connection open only while wanted() holds: not disposed, a token set, in the
 * foreground and no outstanding pauses. Each setter stores its input and calls reconcile, which
 * opens or closes the client when wanted() and isOpen() disagree and then notifies observers.
 * Events from the open client are filtered down to invitations, which are re-emitted as invite()
 * until dispose sets _invitesClosed.
 */
#include "app/net/live/presence_link.h"

#include "app/core/release_later.h"

namespace vorlen {

PresenceLink::PresenceLink(ApiConfig config, ChannelFactory channelFactory, QObject* parent)
    : Observable(parent), _config(std::move(config)), _channelFactory(std::move(channelFactory)) {}

PresenceLink::~PresenceLink() {
    close();
}

bool PresenceLink::wanted() const {
    return !disposed() && _token.has_value() && _foreground && _pauses == 0;
}

void PresenceLink::setToken(std::optional<QString> token) {
    if (token == _token) return;
    _token = std::move(token);
    // A token becoming nullopt does not take this branch; wanted() turns false and reconcile
    // closes instead.
    if (_client && _token) {
        close();  // open on the new token below
    }
    reconcile();
}

void PresenceLink::setForeground(bool foreground) {
    if (foreground == _foreground) return;
    _foreground = foreground;
    reconcile();
}

void PresenceLink::pause() {
    ++_pauses;
    reconcile();
}

void PresenceLink::resume() {
    // Floored at zero: two pauses and one resume leave _pauses at 1, so the link stays closed.
    if (_pauses > 0) --_pauses;
    reconcile();
}

void PresenceLink::reconcile() {
    const bool want = wanted();
    // Only a change of state reaches notify(); a call that leaves the link as it was notifies
    // nothing.
    if (want == isOpen()) return;
    if (!want) {
        close();
    } else {
        const QUrl url = _config.ws({{QStringLiteral("token"), *_token},
                                     {QStringLiteral("mode"), QStringLiteral("presence")}});
        _client = LiveTableClient::connect(url, _channelFactory, LiveTableClient::kDefaultRetryMs,
                                           kPingMs);
        QObject::connect(_client.get(), &LiveTableClient::eventReceived, this,
                         [this](const TableEvent& event) {
                             const auto* invitation = std::get_if<InviteEvent>(&event);
                             if (invitation && !_invitesClosed) Q_EMIT invite(*invitation);
                         });
    }
    notify();
}

void PresenceLink::close() {
    if (!_client) return;
    _client->dispose();
    releaseLater(_client, this);
}

void PresenceLink::dispose() {
    if (disposed()) return;
    Observable::dispose();
    close();
    // Set after Observable::dispose and close(), so from here on the forwarding lambda drops
    // invitations; close() does not reconcile, so no notify follows.
    _invitesClosed = true;
    Q_EMIT invitesClosed();
}

}  // namespace vorlen
