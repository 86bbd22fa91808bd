// The commands of an online table and what other players do besides playing: chat, reactions,
// gifts, notices, fatal errors, invitations and spectating.

#include <QLoggingCategory>

#include "app/game/online/online_game_controller.h"
#include "app/game/online/online_snapshot.h"
#include "app/game/online/quick_chat.h"
#include "app/game/table_timings.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"

namespace vorlen {

Q_DECLARE_LOGGING_CATEGORY(lcOnlineGame)

namespace {

using TableTimings::kGiftLandedMs;
using TableTimings::kNoticeMs;
// How long a chat, reaction or gift bubble stays over a seat before its own timer clears it.
constexpr qint64 kBubbleMs = TableTimings::kSeatBubbleMs;
// The stands-gift label shares the notice's duration, so both stay on screen equally long.
constexpr qint64 kStandsGiftMs = TableTimings::kNoticeMs;
// Limit on flights waiting behind the one in the air: once eight wait, a ninth gift skips the
// flight and only shows as a gift bubble on the receiving seat.
constexpr std::size_t kMaxWaitingFlights = 8;
// The log keeps the newest sixty lines; a push that makes sixty-one erases the oldest.
constexpr std::size_t kMaxChatLog = 60;
// Measured in UTF-16 code units, as QString::size counts them.
constexpr qsizetype kMaxChatText = 200;

// Errors after which the table cannot go on; any other code is a passing notice.
bool isFatal(const QString& code) {
    // Built once, on the first call; contains() is a plain search over the seven codes.
    static const QStringList fatal{
        QStringLiteral("server_full"),    QStringLiteral("unauthorized"),
        QStringLiteral("connection"),     QStringLiteral("join_failed"),
        QStringLiteral("no_seat"),        QStringLiteral("spectate_unavailable"),
        QStringLiteral("spectate_seated")};
    return fatal.contains(code);
}

QString standsSenderName(const QString& name) {
    // An empty name from the wire becomes the localized word for a spectator.
    return name.isEmpty() ? tr2(u"Spectateur", u"مشاهد") : name;
}

// "pass", "bid" or "akwins": the kind's name, as the snapshot's legal bids spell it.
QLatin1StringView kindName(BidKind kind) {
    // Relies on debugName spelling every kind with this prefix; the prefix's length is cut off the
    // front.
    constexpr std::string_view kPrefix = "BidKind.";
    const std::string_view name = debugName(kind).substr(kPrefix.size());
    return QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()));
}

// Trimmed and cut to the chat's length, never inside a surrogate pair.
QString chatLine(const QString& text) {
    // Example: 201 units whose unit at index 199 is a high surrogate are cut to 199, so the pair
    // is dropped whole and no lone surrogate goes out.
    QString line = text.trimmed();
    if (line.size() > kMaxChatText) {
        qsizetype cut = kMaxChatText;
        if (line.at(cut - 1).isHighSurrogate()) --cut;
        line.truncate(cut);
    }
    return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Commands

void OnlineGameController::playCard(Card card) {
    // One tap, one play: until the server answers (a snapshot, a refusal) or the play is known
    // lost, further taps on a slow or silent connection send nothing.
    if (_playSent) return;
    _playSent = card;
    // The number the client returns is kept as this play's command number on the table socket.
    _playCommand = _client->play(QString::fromStdString(card.code()));
    // Tells the page that pendingPlay() now holds the card.
    _notify();
}

void OnlineGameController::placeBid(BidAction action) {
    // Without a snapshot there is no legal list to match, so the bid is dropped and nothing is
    // sent.
    if (!_snapshot) return;
    const QLatin1StringView kind = kindName(action.kind);
    // Pass and akwins carry no contract, so they match only legal entries without a bid code.
    const std::optional<QString> code =
        action.contract() ? std::optional(QString::fromStdString(action.contract()->code()))
                          : std::nullopt;
    const QList<LegalBid>& legal = _snapshot->legalBids;
    // The server takes a bid as an index into its own legal list. If the action matches the third
    // entry, index 2 goes out. The first match wins, and with no match nothing is sent.
    for (int index = 0; index < legal.size(); ++index)
        if (legal[index].kind == kind && legal[index].bid == code) {
            _client->bid(index);
            return;
        }
}

void OnlineGameController::accuseFouja(int viewSeat) {
    // The accused seat goes out as an absolute seat.
    _client->accuse(_absolute(viewSeat));
}

void OnlineGameController::startFoujaClaim() {
    // Sent only while playing with no claim already open; otherwise nothing goes out.
    if (_snapshot && _snapshot->phase == u"playing" && !_snapshot->foujaClaimBy)
        _client->startFoujaClaim();
}

void OnlineGameController::cancelFoujaClaim() {
    _client->cancelFoujaClaim();
}

void OnlineGameController::chat(const QString& phraseId) {
    _client->chat(phraseId);
}

void OnlineGameController::chatText(const QString& text) {
    const QString line = chatLine(text);
    // Text that is empty once trimmed sends nothing.
    if (!line.isEmpty()) _client->chatText(line);
}

void OnlineGameController::react(const QString& emoji) {
    _client->react(emoji);
}

void OnlineGameController::sendGift(int viewSeat, const QString& giftId) {
    // The whole-table value passes through as it is, because _absolute would fold -1 into a real
    // seat: -1 & 3 is 3.
    _client->gift(viewSeat == kGiftToWholeTable ? kGiftToWholeTable : _absolute(viewSeat), giftId);
}

void OnlineGameController::start() {
    _client->start();
}

void OnlineGameController::quickMatch() {
    _client->quickMatch();
}

void OnlineGameController::createPrivate() {
    _client->createPrivate();
}

void OnlineGameController::joinByCode(const QString& code, std::optional<int> seat) {
    _client->joinByCode(code, seat);
}

void OnlineGameController::inviteToSeat(const QString& playerId, int viewSeat) {
    _client->invite(playerId, _absolute(viewSeat));
}

void OnlineGameController::acceptInvite() {
    if (!_pendingInvite) return;
    // Cleared before joining, so a second accept finds nothing and sends no second join.
    const InviteEvent invite = *std::exchange(_pendingInvite, std::nullopt);
    _client->joinByCode(invite.code, invite.seat);
    _notify();
}

void OnlineGameController::dismissInvite() {
    _pendingInvite.reset();
    _notify();
}

void OnlineGameController::dismissNotice() {
    // Cancelled so the old timer does not fire one more notify after the notice is gone.
    _noticeTimer.cancel();
    _notice.reset();
    _notify();
}

void OnlineGameController::stopSpectating() {
    // Only a spectator who came with a table id sends a stop. A spectator known only by seat -1
    // sends nothing.
    if (_spectateTableId) _client->spectateStop();
}

// ---------------------------------------------------------------------------------------------
// Events

void OnlineGameController::_on(const ServerError& event) {
    // Every server error, fatal or passing, releases the waiting play, so taps on the hand send
    // again.
    _playSent.reset();
    if (isFatal(event.error))
        _setFatal(event.error);
    else
        _showNotice(event.error);
}

void OnlineGameController::_setFatal(const QString& code) {
    // Nothing in this file clears it: it stays until the page leaves the table.
    _fatalError = code;
    _notify();
}

void OnlineGameController::_on(const SpectateEndEvent&) {
    // The newest snapshot received, which may still wait behind the pacing, decides: the final
    // result of a finished match stays on screen.
    if (!_newestMatchOver) _setFatal(QStringLiteral("spectate_unavailable"));
}

void OnlineGameController::_on(const ChatEvent& event) {
    // Checked before _view, which would fold any number into 0..3 and put the line at the wrong
    // seat.
    if (!isSeat(event.seat)) {
        qCDebug(lcOnlineGame) << "chat from a seat outside the table ignored";
        return;
    }
    std::optional<QString> text = event.text;
    // Free text comes first. Empty text falls back to the quick-chat phrase, and if neither gives
    // text the line is dropped.
    if (!text || text->isEmpty()) text = event.phrase ? quickChatText(*event.phrase) : std::nullopt;
    if (!text) return;
    const int seat = _view(event.seat);
    // A line is marked mine only for a seated viewer, whose own seat is view seat 0. The speaker's
    // player id is taken as seated when the line arrives.
    _chatLog.push_back({seat, *text, !_spectating() && seat == 0, seatPlayerIds()[seat]});
    if (_chatLog.size() > kMaxChatLog) _chatLog.erase(_chatLog.begin());
    _showBubble(kChat, seat, *text);
}

void OnlineGameController::_on(const ReactionEvent& event) {
    // A reaction from a seat outside the table is dropped without a log line.
    if (isSeat(event.seat)) _showBubble(kReaction, _view(event.seat), event.emoji);
}

void OnlineGameController::_on(const GiftEvent& event) {
    if (!isSeat(event.from) || !isSeat(event.to)) {
        qCDebug(lcOnlineGame) << "gift between seats outside the table ignored";
        return;
    }
    const int from = _view(event.from);
    // The sender's name is captured now, so it stays fixed while the flight waits its turn.
    _enqueueGift(from, event.gift, seatNameAt(from), _view(event.to));
}

void OnlineGameController::_on(const SpectatorGiftEvent& event) {
    if (!isSeat(event.to)) {
        qCDebug(lcOnlineGame) << "gift from the stands to a seat outside the table ignored";
        return;
    }
    // No sender seat marks a flight that starts from the stands.
    _enqueueGift(std::nullopt, event.gift, standsSenderName(event.name), _view(event.to));
    // The newest stands gift replaces the label of any earlier one, and its timer handle takes the
    // earlier one's place.
    _standsGift = event;
    _notify();
    _standsTimer = Scheduler::instance().after(kStandsGiftMs, [this] {
        _standsGift.reset();
        _notify();
    });
}

std::optional<QString> OnlineGameController::standsGiftLabel() const {
    if (!_standsGift) return std::nullopt;
    // Names from outside are isolated so that their direction cannot reorder the sentence.
    const QString sender = isolate(standsSenderName(_standsGift->name));
    // The receiver's name is looked up on each call, so it follows whoever sits there now.
    const QString receiver = isolate(seatNameAt(_view(_standsGift->to)));
    if (AppText::current().isFrench()) return sender + u" a offert un cadeau à "_qs + receiver;
    return rtlStart(sender + u" أهدى "_qs + receiver);
}

// ---------------------------------------------------------------------------------------------
// Bubbles, gifts, notices

void OnlineGameController::_showBubble(BubbleKind kind, int viewSeat, const QString& text) {
    // One slot per kind and seat: a new bubble of the same kind at the same seat replaces the
    // text.
    _bubbles[kind][viewSeat] = text;
    _notify();
    // The handle is stored per kind and seat, taking the place of the previous bubble's handle
    // there.
    _bubbleTimers[kind][viewSeat] = Scheduler::instance().after(kBubbleMs, [this, kind, viewSeat] {
        _bubbles[kind][viewSeat].reset();
        _notify();
    });
}

void OnlineGameController::_enqueueGift(std::optional<int> fromSeat, const QString& giftId,
                                        QString fromName, int toSeat) {
    if (_giftQueue.size() >= kMaxWaitingFlights) {
        _showBubble(kGift, toSeat, giftId);
        return;
    }
    // Each queued flight gets the next number in sequence, so no two flights share an id.
    ++_flightSeq;
    _giftQueue.push_back({_flightSeq, fromSeat, toSeat, std::move(fromName), seatNameAt(toSeat),
                          giftVisualsFor(giftId)});
    // With no flight in the air the queue starts at once; otherwise the flight only waits, and the
    // page is told the queue grew.
    if (!_currentFlight)
        _startNextFlight();
    else
        _notify();
}

void OnlineGameController::_startNextFlight() {
    // The chain runs launch, travel, arrival bubble, landed pause, then the next flight; each step
    // starts the next step's timer.
    _flightTimer.cancel();
    // An empty queue ends the chain and clears the flight in the air.
    if (_giftQueue.empty()) {
        _currentFlight.reset();
        _notify();
        return;
    }
    _currentFlight = std::move(_giftQueue.front());
    _giftQueue.pop_front();
    // The shared_ptr copy in the lambda keeps the visuals alive until arrival, even after the
    // flight itself moves on.
    const std::shared_ptr<const GiftVisuals> visuals = _currentFlight->visuals;
    _sfx(visuals->launchSound);
    _notify();
    // The travel time comes from the gift's own visuals, so each gift flies for its own length.
    _flightTimer = Scheduler::instance().after(visuals->fx.travel.count(), [this, visuals] {
        _sfx(visuals->arriveSound);
        _showBubble(kGift, _currentFlight->toSeat, visuals->id);
        _flightTimer = Scheduler::instance().after(kGiftLandedMs, [this] { _startNextFlight(); });
    });
}

void OnlineGameController::_showNotice(const QString& code) {
    _notice = code;
    _notify();
    // A newer notice takes the slot and starts its own full display time.
    _noticeTimer = Scheduler::instance().after(kNoticeMs, [this] {
        _notice.reset();
        _notify();
    });
}

}  // namespace vorlen
