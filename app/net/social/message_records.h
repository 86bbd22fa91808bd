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

// The messages of a conversation the program asks for; a reply with more keeps the newest this
// many, so that a server ignoring the limit cannot make the screen lay out thousands of bubbles.
inline constexpr qsizetype kMostConversationMessages = 50;

ChatMessage decodeChatMessage(const Json& object);
// "items" of a conversation, in the order sent (newest first).
QList<ChatMessage> decodeConversation(const Json& reply);
// The required object "message" of a sent message.
ChatMessage decodeSentMessage(const Json& reply);

}  // namespace vorlen
