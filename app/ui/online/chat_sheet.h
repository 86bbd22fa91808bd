#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

#include "app/core/scheduler.h"
#include "app/game/online/online_game_controller.h"

class QScrollArea;
class QVBoxLayout;

namespace vorlen {

class Navigator;
class PlainLabel;
class TextField;

// One line of the chat log: the sender over the text, own lines at the left and the others' at
// the right in both languages. A long press (or a right click) on another player's line with a
// player id asks for a report.
class ChatLogBubble : public QWidget {
    Q_OBJECT
public:
    ChatLogBubble(const ChatLogEntry& entry, const QString& sender, QWidget* parent = nullptr);
    const ChatLogEntry& entry() const { return _entry; }
    QString shownText() const;
    bool reportable() const { return !_entry.mine && _entry.playerId.has_value(); }

Q_SIGNALS:
    void reportRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ChatLogEntry _entry;
    PlainLabel* _text;
    TimerHandle _hold;
};

// The table's chat: the log, the eight quick phrases and a text field. It keeps no chat of its
// own: it reads the controller's log at every notification and follows its end.
class ChatSheet : public QWidget {
    Q_OBJECT
public:
    using OnReport = std::function<void(const ChatLogEntry&)>;
    ChatSheet(OnlineGameController& controller, OnReport onReport, QWidget* parent = nullptr);

    void sync();
    // Trims the field; sends and clears it unless nothing is left.
    void send();
    TextField* input() const { return _input; }
    QScrollArea* log() const { return _scroll; }
    QList<ChatLogBubble*> bubbles() const;
    PlainLabel* emptyText() const { return _empty; }
    QList<QAbstractButton*> phraseChips() const { return _chips; }
    // The name over an entry: "Vous", the seat's name or "Joueur".
    QString senderOf(const ChatLogEntry& entry) const;

private:
    void scrollToEnd();

    OnlineGameController& _controller;
    OnReport _onReport;
    PlainLabel* _title;
    QScrollArea* _scroll;
    QWidget* _lines;
    QVBoxLayout* _linesLayout;
    PlainLabel* _empty;
    QList<QAbstractButton*> _chips;
    TextField* _input;
    std::vector<ChatLogEntry> _shown;
    TimerHandle _scrollLater;
};

// Shows the sheet (0.7 of the window high) until it is closed.
QCoro::Task<> showChatSheet(Navigator& navigator, ChatSheet* sheet);

}  // namespace vorlen
