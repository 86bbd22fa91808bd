#pragma once

#include <QList>
#include <QString>

#include "app/net/json.h"

namespace vorlen {

// One direct message.
struct ChatMessage {
    QString from = {};  // sender's player id
    QString text = {};

    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

ChatMessage decodeChatMessage(const Json& object);
// "items" of a conversation, in the order sent (newest first).
QList<ChatMessage> decodeConversation(const Json& reply);
// The required object "message" of a sent message.
ChatMessage decodeSentMessage(const Json& reply);

}  // namespace vorlen
