/*
 * Decodes direct messages. decodeChatMessage builds a ChatMessage from one object, and both the
 * conversation list and the reply to a sent message reuse it.
 */
#include "app/net/social/message_records.h"

#include "app/net/reply_decoding.h"

namespace vorlen {

ChatMessage decodeChatMessage(const Json& object) {
    ChatMessage message;
    // id, to and createdAt are type-checked as text and then dropped; only from and text reach the
    // record.
    decode::validateOnly(object, "id", decode::JsonKind::Text);
    message.from = decode::text(object, "from");
    decode::validateOnly(object, "to", decode::JsonKind::Text);
    message.text = decode::text(object, "text");
    // Kept as a text: a value that is no date is accepted.
    decode::validateOnly(object, "createdAt", decode::JsonKind::Text);
    return message;
}

QList<ChatMessage> decodeConversation(const Json& reply) {
    // The cap kMostConversationMessages is handed to recordList with the decoder.
    return decode::recordList(reply, "items", decodeChatMessage, kMostConversationMessages);
}

ChatMessage decodeSentMessage(const Json& reply) {
    // The sent message sits under "message", so record takes out that object before the shared
    // decoder runs.
    return decodeChatMessage(decode::record(reply, "message"));
}

}  // namespace vorlen
