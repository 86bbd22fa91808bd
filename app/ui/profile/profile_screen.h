#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "app/net/account/account_records.h"
#include "app/net/change_outcome.h"
#include "app/platform/avatar_picker.h"
#include "app/ui/kit/screen.h"

namespace vorlen {

class AccountActions;
class ProfileHeader;
class Spinner;
class StateListPage;
class StatsGrid;
class WalletCard;

// The player's own page: who the player is, the wallet, six statistics and the account
// actions (sign out, delete the account), or an invitation to sign in. It follows every change
// of the session while open, and asks the session once to refresh on opening. The avatar is
// changed through the platform's image picker (a file dialog on the desktop).
class ProfileScreen final : public Screen {
    Q_OBJECT
public:
    ProfileScreen(const AppScope& scope, std::function<void()> onSignIn, QWidget* parent = nullptr);
    ~ProfileScreen() override;

    StateListPage* page() const { return _page; }
    ProfileHeader* header() const { return _header; }
    WalletCard* wallet() const { return _wallet; }
    StatsGrid* statsGrid() const { return _grid; }
    Spinner* statsSpinner() const { return _statsSpinner; }
    AccountActions* actions() const { return _actions; }
    bool avatarBusy() const { return _avatarBusy; }

protected:
    void sync() override;

private:
    QCoro::Task<> confirmSignOut();
    QCoro::Task<> confirmDelete();
    QCoro::Task<> editAvatar();
    QCoro::Task<> uploadAvatar(AvatarSource source);
    QCoro::Task<> removeAvatar();
    // Sends a change of the picture and takes the account it answers; gives the message to
    // show, if any.
    QCoro::Task<std::optional<QString>> changeAvatar(QCoro::Task<AccountPlayer> change,
                                                     const char* operation);
    void setAvatarBusy(bool busy);
    // A floating message of 4 s, centred, first hiding the one shown.
    void toast(const QString& text);
    ImagePicker& imagePicker();

    std::function<void()> _onSignIn;
    std::unique_ptr<ImagePicker> _filePicker;  // when the services have no picker
    StateListPage* _page;
    ProfileHeader* _header;
    WalletCard* _wallet;
    StatsGrid* _grid;
    QWidget* _statsWaiting;
    Spinner* _statsSpinner;
    AccountActions* _actions;
    bool _avatarBusy = false;
    // A change of the picture whose answer was lost: the avatar stays busy until it is read.
    ChangeOutcome _avatarChange;
};

}  // namespace vorlen
