// A reply body through the reply-object reading and then every record decoder of the API, on
// the whole reply and on every member of it: only DecodeError may come out.
#include <cstdint>

#include "app/net/account/account_records.h"
#include "app/net/account/honors_board.h"
#include "app/net/account/progress_records.h"
#include "app/net/content/content_records.h"
#include "app/net/player_rank_view.h"
#include "app/net/reply_body.h"
#include "app/net/reply_decoding.h"
#include "app/net/social/friend_records.h"
#include "app/net/social/live_tables.h"
#include "app/net/social/message_records.h"
#include "app/net/social/notification_records.h"
#include "app/net/social/player_records.h"
#include "app/net/store/purchase_records.h"
#include "app/net/store/store_records.h"
#include "app/net/tournaments/tournament_records.h"

namespace {

using namespace vorlen;

// Runs one value through every record decoder in turn; only DecodeError is caught, so any other
// exception leaves this function and the fuzzer reports it as a failure.
void decodeAsEveryRecord(const Json& value) {
    // Generic over the decoder so plain functions and the wrapping lambdas below go through the
    // same try; each result is thrown away, since only whether decoding throws matters.
    const auto attempt = [&value](auto decode) {
        try {
            (void)decode(value);
        } catch (const decode::DecodeError&) {
        }
    };
    attempt(decodeFriendPlayer);
    attempt(decodeFriendLists);
    attempt(decodeBlockedPlayers);
    attempt(decodeFriendRequestStatus);
    attempt(decodeChatMessage);
    attempt(decodeConversation);
    attempt(decodeSentMessage);
    attempt(decodeAppNotification);
    attempt(decodeNotificationsPage);
    attempt(decodeUnreadLeft);
    attempt(decodeLiveTables);
    attempt(decodePublicPlayer);
    // This decoder takes a second argument, so it is wrapped with 0 to fit the one-argument shape
    // the others share.
    attempt([](const Json& v) { return decodeLeaderEntry(v, 0); });
    attempt(decodeLeaderboard);
    attempt(decodePlayerStatsView);
    attempt(decodePlayAllowanceView);
    attempt(decodeVipStatus);
    attempt(decodeWallet);
    attempt(decodeVipGiftStock);
    attempt(decodeHonorsBoard);
    attempt(decodeAccountPlayer);
    attempt(decodeAuthSession);
    attempt(decodeHomeContent);
    attempt(decodeSupportContacts);
    attempt(decodeTournamentState);
    attempt(decodeTicketPurchase);
    attempt(decodeVipSubscription);
    attempt(decodeMissionClaim);
    attempt(decodeTrialPass);
    attempt(decodePurchaseWallet);
    attempt(decodeTickets);
    attempt(decodeGiftBundles);
    attempt(decodeDiamondPacks);
    attempt(decodeVipPlans);
    attempt(decodeMissions);
    // This reader takes a pointer rather than a reference, so it gets the address of the value.
    attempt([](const Json& v) { return readPlayerRankView(&v); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer's bytes are copied whole into the body, NUL bytes included, since the size is
    // passed explicitly.
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The body always arrives labelled as JSON, so the content-type handling is not varied here.
    const Json reply = replyObject(body, QByteArrayLiteral("application/json"));
    // The whole reply is decoded first, as if it were the record itself.
    decodeAsEveryRecord(reply);
    // Only an object has named members; each member's value is then decoded as a record too, so
    // the decoders also meet the nested shapes a reply carries one level down.
    if (reply.is_object())
        for (const auto& member : reply.items()) decodeAsEveryRecord(member.value());
    return 0;
}
