#pragma once

#include <QAbstractButton>
#include <QString>

#include <optional>

#include <QCoro/QCoroTask>

#include "app/net/social/friend_records.h"
#include "app/net/social/message_records.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/screen.h"

namespace vorlen {

class ApiClient;
class BubbleList;
class IconButton;
class ListView;
class StateView;
class TextField;

// The round gold send button of the conversation, with a spinner while a message goes out.
class SendButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SendButton(QWidget* parent = nullptr);
    void setSending(bool sending);
    bool sending() const { return _sending; }
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _sending = false;
    Animation _spin;
};

// The conversation with one friend: the last messages, polled every `pollEveryMs`, a field to
// write, and a menu to report or block the friend. It closes with true after a block.
class DmScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kTextMax = 500;

    DmScreen(const AppScope& scope, QString myId, FriendPlayer friendPlayer, qint64 pollEveryMs,
             QWidget* parent = nullptr);

    const QList<ChatMessage>& messages() const { return _messages; }
    bool loading() const { return _loading; }
    bool sending() const { return _sending; }
    const std::optional<QString>& error() const { return _error; }
    StateView* body() const { return _state; }
    ListView* list() const { return _list; }
    BubbleList* bubbles() const { return _bubbles; }
    TextField* input() const { return _input; }
    SendButton* sendButton() const { return _send; }
    IconButton* menuButton() const { return _menu; }

protected:
    void sync() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> refresh(bool first);
    QCoro::Task<> send();
    QCoro::Task<> openMenu();
    QCoro::Task<> report();
    QCoro::Task<> block();
    // After the next frame, jumps to the newest message.
    void scrollToEnd();

    const ApiClient& _api;
    QString _myId;
    FriendPlayer _friend;

    QList<ChatMessage> _messages;
    bool _loading = true;
    bool _sending = false;
    std::optional<QString> _error;

    QWidget* _bar;
    QWidget* _stateLine;
    IconButton* _menu;
    StateView* _state;
    ListView* _list;
    BubbleList* _bubbles;
    TextField* _input;
    SendButton* _send;
};

}  // namespace vorlen
