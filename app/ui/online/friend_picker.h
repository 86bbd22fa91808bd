#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/social/friend_records.h"

namespace vorlen {

class Navigator;

// The sheet that asks which friend takes a seat: online friends first, then, under "Hors
// ligne", the others (who may be picked too). Answers the friend tapped, nothing when closed.
class FriendPickerPanel : public QWidget {
    Q_OBJECT
public:
    FriendPickerPanel(const QList<FriendPlayer>& friends, const QString& role,
                      QWidget* parent = nullptr);
    // The note above the list, empty when none applies.
    static QString noteFor(const QList<FriendPlayer>& friends);

Q_SIGNALS:
    void picked(int index);
};

QCoro::Task<std::optional<FriendPlayer>> pickFriendForSeat(Navigator& navigator,
                                                           QList<FriendPlayer> friends,
                                                           QString role);

}  // namespace vorlen
