#pragma once

#include <QWidget>

#include "app/net/social/friend_records.h"

class QAbstractButton;

namespace vorlen {

class HonorBoardSource;
class IconButton;

// One player of the friends screen as a card: avatar (VIP frame, online dot for friends), name
// and honour badge, online line (friends), tag chip, and the buttons of the relation.
class FriendRow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Incoming, Friend, Outgoing };

    FriendRow(const FriendPlayer& player, Kind kind, const HonorBoardSource* honors,
              QWidget* parent = nullptr);

    const FriendPlayer& player() const { return _player; }
    Kind kind() const { return _kind; }
    // Disables accept and remove while a relation action runs; the message button stays.
    void setBusy(bool busy);

    IconButton* messageButton() const { return _message; }
    IconButton* acceptButton() const { return _accept; }
    IconButton* removeButton() const { return _remove; }

Q_SIGNALS:
    void messageClicked();
    void acceptClicked();
    void removeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FriendPlayer _player;
    Kind _kind;
    IconButton* _message = nullptr;
    IconButton* _accept = nullptr;
    IconButton* _remove = nullptr;
};

// The avatar of a friends row: a 40 avatar with a ring, or for a VIP a 36 avatar inside the gold
// frame of 56; with `onlineDot`, the 12 px dot of the online state at its bottom-right corner.
class FriendAvatar : public QWidget {
    Q_OBJECT
public:
    FriendAvatar(const FriendPlayer& player, const QString& shownName, bool onlineDot,
                 QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _vip;
    bool _onlineDot;
    bool _online;
};

// The unread count over a message button: a danger pill with the number in white.
class UnreadPill : public QWidget {
    Q_OBJECT
public:
    UnreadPill(qint64 count, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
};

}  // namespace vorlen
