#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "app/net/change_outcome.h"
#include "app/net/json.h"
#include "app/net/social/friend_records.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"

namespace vorlen {

class AddByTagSheet;
class BoardHonors;
class FriendRow;
class GoldButton;
class IconButton;
class ListView;
class SimpleTopBar;
class StateView;

// The signed-in player's friends: requests received, friends, requests sent, with the actions
// of each relation, the add-by-code and blocked-players sheets and the conversations. Whether
// someone is signed in, and who, is read once when the screen opens.
class FriendsScreen final : public Screen {
    Q_OBJECT
public:
    explicit FriendsScreen(const AppScope& scope, QWidget* parent = nullptr);
    ~FriendsScreen() override;

    bool busy() const { return _busy; }
    StateView* body() const { return _state; }
    ListView* list() const { return _list; }
    GoldButton* addButton() const { return _add; }
    IconButton* blockedButton() const { return _blocked; }
    QList<FriendRow*> rows() const;

    // Loads the lists again; the loading state shows until they arrive. While a change's
    // outcome is unknown, this is its read-back.
    void reload();
    // A change's outcome is unknown and the lists have not been read since: no row acts, and
    // no friend request is sent.
    bool changeUnknown() const { return _outcome.unknown(); }

protected:
    void sync() override;

private:
    // One load of the lists, shown as loading until it ends.
    QCoro::Task<> loadLists();
    // The read-back of a change: whether the lists were read.
    QCoro::Task<bool> readLists();
    void rebuildRows();
    void relate(FriendRow* row);
    QCoro::Task<> confirmRemove(FriendPlayer player, bool isFriend, bool incoming);
    QCoro::Task<> act(std::function<QCoro::Task<Json>()> action, QString successText);
    QCoro::Task<> openDm(FriendPlayer player);
    QCoro::Task<> openAdd();
    QCoro::Task<> openBlocked();

    bool _signedIn = false;
    QString _myId;
    std::unique_ptr<BoardHonors> _honors;

    ScreenLoader _load;
    FriendLists _lists;
    bool _busy = false;
    bool _rowsStale = true;
    bool _builtFrench = false;
    ChangeOutcome _outcome;

    SimpleTopBar* _top;
    QWidget* _actions;
    GoldButton* _add;
    IconButton* _blocked;
    QPointer<AddByTagSheet> _addSheet;
    StateView* _state;
    ListView* _list;
};

}  // namespace vorlen
