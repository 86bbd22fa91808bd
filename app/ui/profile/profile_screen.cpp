/*
 * Runs the player's own profile page. A state list page holds the header, wallet card, statistics
 * grid (or a spinner while statistics are missing) and account actions, all refreshed from a fresh
 * ProfileView in sync. Clicks start coroutines through spawn: sign-out and deletion pass through
 * confirmation dialogs, and an avatar change goes from the picker to an upload or removal settled
 * through _avatarChange. Deletion and avatar coroutines check StillShown after their awaits. A
 * lost answer keeps the avatar busy until readAvatarBack reads the picture.
 */
#include "app/ui/profile/profile_screen.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/social/social_errors.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/unconfirmed_change.h"
#include "app/ui/platform/file_dialog_image_picker.h"
#include "app/ui/profile/account_actions.h"
#include "app/ui/profile/avatar_sheet.h"
#include "app/ui/profile/delete_account_dialog.h"
#include "app/ui/profile/profile_avatar.h"
#include "app/ui/profile/profile_header.h"
#include "app/ui/profile/profile_view.h"
#include "app/ui/profile/stats_grid.h"
#include "app/ui/profile/wallet_card.h"

Q_LOGGING_CATEGORY(lcProfile, "vorlen.profile")

namespace vorlen {

namespace {

// The user's picture as the server now has it, into the session's account; whether it was read.
QCoro::Task<bool> readAvatarBack(SessionController* session, const ApiClient& api) {
    // Needs a signed-in session. The player id is taken before the network await so the answer can
    // be matched to it.
    if (!session || !session->session()) co_return false;
    const QString playerId = session->session()->player.id;
    try {
        const PublicPlayer me = co_await api.playerProfile(playerId);
        const auto& current = session->session();
        // The session may have signed out or switched players during the await; then the answer is
        // dropped and false returned.
        if (!current || current->player.id != playerId) co_return false;
        AccountPlayer player = current->player;
        // Only the picture address comes from the public profile; the rest of the stored account
        // is kept.
        player.avatarUrl = me.avatarUrl;
        co_await session->updatePlayer(std::move(player));
        co_return true;
    } catch (const std::exception& e) {
        // Any failure is logged and reported as false instead of thrown.
        qCWarning(lcProfile) << "avatar read-back failed:" << e.what();
    }
    co_return false;
}

}  // namespace

ProfileScreen::ProfileScreen(const AppScope& scope, std::function<void()> onSignIn, QWidget* parent)
    : Screen(scope, parent),
      _onSignIn(std::move(onSignIn)),
      _page(new StateListPage),
      _header(new ProfileHeader),
      _wallet(new WalletCard),
      _grid(new StatsGrid),
      _statsWaiting(new QWidget),
      _statsSpinner(new Spinner(32)),
      _actions(new AccountActions),
      _avatarChange(
          [this] { return readAvatarBack(this->scope().session, this->scope().apiClient()); }, {},
          [this] {
              // This third callback given to _avatarChange clears the busy avatar and posts the
              // unconfirmed-change message; the first callback reads the picture back.
              setAvatarBusy(false);
              toast(unconfirmedChangeText(ChangeTouched::profile));
          }) {
    setObjectName(QStringLiteral("ProfileScreen"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_page);
    ListView* list = _page->list();
    // No pull-to-refresh here; the refresh is asked of the session once, below.
    list->setRefreshable(false);
    list->addItem(_header);
    list->addItem(_wallet);
    list->addItem(_grid);
    auto* waiting = new QHBoxLayout(_statsWaiting);
    waiting->setContentsMargins(0, 16, 0, 16);
    waiting->addWidget(_statsSpinner, 0, Qt::AlignHCenter);
    list->addItem(_statsWaiting);
    list->addItem(_actions);

    // Signed out, the empty state's button is the way in.
    connect(_page->body(), &StateView::retry, this, [this] {
        // An empty callback makes the button do nothing.
        if (_onSignIn) _onSignIn();
    });
    connect(_header->avatar(), &QAbstractButton::clicked, this,
            [this] { spawn(editAvatar(), "profile avatar"); });
    connect(_actions->signOut(), &QAbstractButton::clicked, this,
            [this] { spawn(confirmSignOut(), "profile sign-out"); });
    connect(_actions->deleteAccount(), &QAbstractButton::clicked, this,
            [this] { spawn(confirmDelete(), "profile deletion"); });
    // Without a session, no refresh is scheduled and sync shows the signed-out state.
    if (SessionController* session = scope.session) {
        depend(session);
        // Once, after the first frame, without waiting for it.
        after(0, [session] { spawn(session->refresh(), "profile refresh"); });
    }
}

ProfileScreen::~ProfileScreen() = default;

void ProfileScreen::sync() {
    _page->topBar()->setTitle(tr2(u"Mon profil", u"ملفّي"));
    // No session and a signed-out session both give no view.
    const auto view = scope().session ? ProfileView::of(*scope().session) : std::nullopt;
    if (!view) {
        _page->body()->showEmpty(tr2(u"Connectez-vous pour voir votre profil et vos statistiques",
                                     u"سجّل الدخول لعرض ملفّك وإحصائياتك"),
                                 tr2(u"Se connecter", u"تسجيل الدخول"), Icon::accountCircle);
        return;
    }
    _header->show(*view);
    // The busy state lives on the screen and is applied again after each show, so it survives
    // every refresh.
    _header->avatar()->setBusy(_avatarBusy);
    _wallet->show(view->diamonds, view->owned, view->walletChecked);
    // Exactly one of the grid and the waiting spinner is visible at a time.
    _grid->setVisible(view->stats.has_value());
    _statsWaiting->setVisible(!view->stats);
    // Without stats, the hidden grid keeps whatever it last had.
    if (view->stats) _grid->setStats(*view->stats);
    _actions->retranslate();
    _page->body()->showContent();
}

void ProfileScreen::setAvatarBusy(bool busy) {
    _avatarBusy = busy;
    _header->avatar()->setBusy(busy);
}

void ProfileScreen::toast(const QString& text) {
    Messenger::of(this).post({text, Messenger::Style::Floating, 4000, true}, true);
}

ImagePicker& ProfileScreen::imagePicker() {
    // The services' picker comes first. Otherwise a file-dialog picker on this window is made on
    // first use and kept for later picks.
    if (scope().imagePicker) return *scope().imagePicker;
    if (!_filePicker) _filePicker = std::make_unique<FileDialogImagePicker>(window());
    return *_filePicker;
}

QCoro::Task<> ProfileScreen::confirmSignOut() {
    SessionController* session = scope().session;
    if (!session) co_return;
    auto* card =
        new DialogCard(tr2(u"Se déconnecter", u"تسجيل الخروج"),
                       tr2(u"Votre compte reste intact ; reconnectez-vous avec votre numéro et "
                           u"votre mot de passe.",
                           u"يبقى حسابك كما هو، وتعود إليه بهاتفك وكلمة سرّك."));
    card->addCloseAction(tr2(u"Retour", u"تراجع"), false)
        ->setObjectName(QStringLiteral("dialog.cancel"));
    // Leaving is no danger and no main action: a light-gold text, like the way back beside it.
    TextButton* leave = card->addAction(tr2(u"Se déconnecter", u"اخرج"));
    leave->setObjectName(QStringLiteral("dialog.confirm"));
    leave->setColor(&VorlenTheme::goldLight);
    // Only this action answers true; the way back closes with false.
    closeOnClick(leave, card, true);
    const QVariant answer = co_await scope().navigator->showDialog(card);
    // Any answer but true, a dismissal included, leaves the user signed in.
    if (answer != QVariant(true)) co_return;
    // The page stays and shows its signed-out view once the session notifies.
    co_await session->signOut();
}

QCoro::Task<> ProfileScreen::confirmDelete() {
    SessionController* session = scope().session;
    if (!session || !session->session()) co_return;
    // Read while the session is known to be signed in, before the dialog's await.
    const QString tag = session->session()->player.tag;
    const StillShown shown(this);
    const std::optional<bool> yes = co_await confirmAccountDeletion(*scope().navigator, tag);
    // A refusal, a dismissal (no value) or a page no longer shown stops before any request.
    if (yes != true || !shown) co_return;
    std::optional<QString> error;
    try {
        co_await scope().apiClient().deleteAccount();
        co_await session->signOut();
        // The account is deleted first and the session signed out after; the page pops only if it
        // is still shown.
        if (shown) scope().navigator->maybePop();
        co_return;
    } catch (const ApiException& e) {
        // A server refusal shows the server's own error text.
        error = e.error();
    } catch (const std::exception& e) {
        // Not the server's answer: the client's own connection words, never silence.
        qCWarning(lcProfile) << "account deletion failed:" << e.what();
        error = connectionFailed().error();
    }
    // error is always set here, since the success path returns above.
    if (shown) toast(tr2(u"Suppression impossible : %1", u"تعذّر الحذف: %1").arg(*error));
}

QCoro::Task<> ProfileScreen::editAvatar() {
    SessionController* session = scope().session;
    if (!session || !session->session()) co_return;
    // A tap on a picture whose change is not checked reads it again.
    if (_avatarChange.unknown()) _avatarChange.checkAgain();
    // Busy covers both a change in flight and an unknown outcome; either way, no new change
    // starts.
    if (_avatarBusy) co_return;
    const StillShown shown(this);
    const std::optional<QString> choice = co_await pickAvatarAction(
        *scope().navigator, !session->session()->player.avatarUrl.isEmpty());
    if (!choice || !shown) co_return;
    // "delete" removes the picture, "camera" uploads from the camera, and any other choice uploads
    // from the gallery.
    if (*choice == QLatin1String("delete")) {
        co_await removeAvatar();
    } else {
        co_await uploadAvatar(*choice == QLatin1String("camera") ? AvatarSource::camera
                                                                 : AvatarSource::gallery);
    }
}

QCoro::Task<> ProfileScreen::uploadAvatar(AvatarSource source) {
    // Taken once: the texts stay in the language of the start.
    SessionController* session = scope().session;
    if (!session || !session->session()) co_return;
    const ApiClient& api = scope().apiClient();
    // Both failure texts are made before any await, in the language at the start.
    const QString pickerFailure =
        tr2(u"Impossible d'ouvrir la galerie. Vérifiez les autorisations.",
            u"تعذّر فتح الصور. تحقّق من الأذونات.");
    const QString tooLarge = avatarErrorText(QStringLiteral("avatar_tooLarge"));
    const StillShown shown(this);
    // Busy from before the picker opens, so taps during picking are ignored.
    setAvatarBusy(true);
    std::optional<QString> message;
    std::optional<QByteArray> bytes;
    try {
        DeviceAvatarPicker picker(imagePicker());
        // No bytes, with no exception, ends with no upload and no message.
        bytes = co_await picker.pick(source);
    } catch (const PictureTooLarge&) {
        message = tooLarge;
    } catch (const std::exception& e) {
        qCWarning(lcProfile) << "avatar pick failed:" << e.what();
        message = pickerFailure;
    }
    // The upload is sent only while the page is still shown.
    if (bytes && shown) {
        auto changing = changeAvatar(api.uploadAvatar(*bytes), "avatar upload");
        message = co_await std::move(changing);
    }
    if (!shown) co_return;
    // The avatar stays busy only when the change's outcome is still unknown.
    setAvatarBusy(_avatarChange.unknown());
    if (message) toast(*message);
}

QCoro::Task<> ProfileScreen::removeAvatar() {
    SessionController* session = scope().session;
    if (!session || !session->session()) co_return;
    const StillShown shown(this);
    // Busy before the request, so the avatar takes no tap while it is in flight.
    setAvatarBusy(true);
    auto changing = changeAvatar(scope().apiClient().deleteAvatar(), "avatar removal");
    const std::optional<QString> message = co_await std::move(changing);
    if (!shown) co_return;
    // As after an upload, busy remains only for an unknown outcome.
    setAvatarBusy(_avatarChange.unknown());
    if (message) toast(*message);
}

QCoro::Task<std::optional<QString>> ProfileScreen::changeAvatar(QCoro::Task<AccountPlayer> change,
                                                                const char* operation) {
    SessionController* session = scope().session;
    const StillShown shown(this);
    // A change whose answer was lost may have been applied: the picture is read back, the
    // avatar still busy, before the user can change it again.
    auto changing = _avatarChange.settle(std::move(change), operation);
    const Settled<AccountPlayer> end = co_await std::move(changing);
    if (end.value) {
        // A confirmed change stores the returned account in the session and leaves nothing to
        // show.
        co_await session->updatePlayer(*end.value);
        co_return std::nullopt;
    }
    // A refusal shows the text for the server's error code.
    if (const auto refusal = refusalOf(end.failure)) co_return avatarErrorText(refusal->error());
    // Read back, the outcome has said so.
    if (!shown || !_avatarChange.unknown()) co_return std::nullopt;
    // Otherwise the change may or may not have been applied, and the user is told so.
    co_return unconfirmedChangeText(ChangeTouched::profile, false);
}

}  // namespace vorlen
