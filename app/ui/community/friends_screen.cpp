/*
 * Runs the friends screen. It loads the three friend lists through a ScreenLoader, shows them as
 * sectioned rows, and carries out accept and remove from a row. Every relation change goes through
 * act, which marks the screen busy and settles the call through _outcome. While that outcome is
 * unknown, the rows and the add button stay off, and reload becomes a check of the outcome instead
 * of a plain load. All visible state is redrawn in sync, reached through scheduleSync after loads
 * and changes. The conversation, add-by-code and blocked screens are pushed on the navigator, and
 * the lists are read again when they close.
 */
#include "app/ui/community/friends_screen.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <vector>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/social/social_errors.h"
#include "app/session/session_controller.h"
#include "app/ui/community/add_by_tag_sheet.h"
#include "app/ui/community/blocked_sheet.h"
#include "app/ui/community/dm_screen.h"
#include "app/ui/community/friend_row.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/unconfirmed_change.h"
#include "app/ui/players/board_honors.h"

namespace vorlen {

namespace {

// Passed to each DmScreen as its polling period in milliseconds: every three seconds.
constexpr qint64 kDmPollMs = 3000;

}  // namespace

FriendsScreen::FriendsScreen(const AppScope& scope, QWidget* parent)
    : Screen(scope, parent),
      _load(*this, "friends load", LoadTexts::always([] {
          return tr2(u"Impossible de charger les amis.", u"تعذّر جلب الأصدقاء.");
      })),
      _outcome([this] { return readLists(); }, [this] { scheduleSync(); },
               [this] { Messenger::of(this).toast(unconfirmedChangeText(ChangeTouched::list)); }),
      _top(new SimpleTopBar({}, nullptr, this)),
      _actions(new QWidget(this)),
      _add(new GoldButton(_actions)),
      _blocked(new IconButton(Icon::block, _actions)),
      _state(nullptr),
      _list(new ListView) {
    setObjectName(QStringLiteral("FriendsScreen"));
    // Read once: signing in or out while the screen is open changes nothing here.
    if (SessionController* session = scope.session) {
        if (const auto& current = session->session()) {
            _signedIn = true;
            _myId = current->player.id;
        }
        // Without a session, _honors stays null, and the rows get a null honour source.
        _honors = std::make_unique<BoardHonors>(session->honors());
    }

    _add->setObjectName(QStringLiteral("friends.add"));
    _add->setLeadingIcon(Icon::personAdd);
    _add->setFixedHeight(48);
    _blocked->setObjectName(QStringLiteral("friends.blocked"));
    _blocked->setColor(&VorlenTheme::textMuted);
    auto* actionRow = new QHBoxLayout(_actions);
    actionRow->setContentsMargins(16, 4, 16, 8);
    actionRow->setSpacing(8);
    actionRow->addWidget(_add, 1);
    actionRow->addWidget(_blocked);
    // _signedIn is not read again, so a signed-out screen keeps these buttons hidden while it is
    // open.
    _actions->setVisible(_signedIn);
    connect(_add, &QAbstractButton::clicked, this, [this] { spawn(openAdd(), "friends add"); });
    connect(_blocked, &QAbstractButton::clicked, this,
            [this] { spawn(openBlocked(), "friends blocked"); });

    _list->setObjectName(QStringLiteral("friends.list"));
    _list->setRefreshable(false);
    _state = new StateView(_list, this);
    _state->setObjectName(QStringLiteral("friends.body"));
    // Retry from the error state goes through reload, so it also takes the unknown-outcome path.
    connect(_state, &StateView::retry, this, &FriendsScreen::reload);

    auto* layout = pageColumn(this);
    layout->addWidget(_top);
    layout->addWidget(_actions);
    layout->addWidget(_state, 1);
    // The first load starts here. Until it ends, sync shows the loader's pending state.
    reload();
}

FriendsScreen::~FriendsScreen() = default;

QList<FriendRow*> FriendsScreen::rows() const {
    // Rows are made only as they scroll into view, so only the rows made so far are returned.
    return _list->findChildren<FriendRow*>();
}

void FriendsScreen::reload() {
    // Signed out, there is nothing to load, and sync shows the sign-in text.
    if (!_signedIn) {
        scheduleSync();
        return;
    }
    // While a change's outcome is unknown, reloading means asking the outcome to check again, and
    // it reads back through readLists.
    if (_outcome.unknown()) {
        _outcome.checkAgain();
        return;
    }
    spawn(loadLists(), "friends load");
}

QCoro::Task<> FriendsScreen::loadLists() {
    // On success the lists are replaced and the rows marked stale, so the next sync rebuilds them.
    // Pending and failed states are left to the loader.
    auto loading = _load.load(scope().apiClient().friends(), [this](FriendLists lists) {
        _lists = std::move(lists);
        _rowsStale = true;
        scheduleSync();
    });
    co_await std::move(loading);
}

QCoro::Task<bool> FriendsScreen::readLists() {
    // Taken before awaiting, so the result can tell whether the screen is still shown afterwards.
    const StillShown shown(this);
    co_await loadLists();
    // True only when the screen is still shown and this load ended in the Loaded phase.
    co_return shown&& _load.phase() == ScreenLoader::Phase::Loaded;
}

void FriendsScreen::sync() {
    // Texts are set on every sync, so a change of language renames them.
    _top->setTitle(tr2(u"Amis", u"الأصدقاء"));
    _add->setText(tr2(u"Ajouter avec un code", u"إضافة بالرمز"));
    _blocked->setLabel(tr2(u"Bloqués", u"المحظورون"));
    if (!_signedIn) {
        _state->showEmpty(tr2(u"Connectez-vous pour voir vos amis.", u"سجّل الدخول لترى أصدقاءك."),
                          {}, Icon::personOutline);
        return;
    }
    // Rows kept behind a failed read stay off too, and so does sending a friend request.
    for (FriendRow* row : rows()) row->setBusy(_busy || _outcome.unknown());
    setEnabledKeepingFocus(_add, !_outcome.unknown());
    // The open add sheet is told to follow the current held state. The QPointer is null once the
    // sheet is deleted.
    if (_addSheet) _addSheet->updateHeld();
    // While the lists load, or after a failed load, the loader shows its state with a retry
    // button, and the rest of sync is skipped.
    if (_load.showPending(_state, tr2(u"Réessayer", u"أعِد المحاولة"), Icon::wifiOff)) return;
    if (_lists.isEmpty()) {
        // This text exists in Arabic only.
        _state->showEmpty(QStringLiteral("لا أصدقاء بعد.\nاطلب رمز صاحبك (٦ خانات) وأضفه."), {},
                          Icon::groupAdd);
        return;
    }
    const bool french = AppText::current().isFrench();
    // Row texts are fixed when the rows are made, so a rebuild is needed when new lists arrived or
    // the language changed since the last build.
    if (_rowsStale || french != _builtFrench) rebuildRows();
    _builtFrench = french;
    _state->showContent();
}

void FriendsScreen::rebuildRows() {
    _rowsStale = false;
    // The scroll position is kept across the rebuild, so reloading after an action does not jump
    // to the top.
    const int scroll = _list->verticalScrollBar()->value();
    _list->clear();
    struct Section {
        QString title;
        QList<FriendPlayer> players;
        FriendRow::Kind kind;
    };
    std::vector<Section> sections;
    const auto section = [&sections](const QString& title, const QList<FriendPlayer>& players,
                                     FriendRow::Kind kind) {
        // An empty list gets no section and no header.
        if (!players.isEmpty()) sections.push_back({title, players, kind});
    };
    section(tr2(u"Demandes reçues", u"يطلبون صداقتك"), _lists.incoming, FriendRow::Kind::Incoming);
    section(tr2(u"Vos amis", u"أصدقاؤك"), _lists.friends, FriendRow::Kind::Friend);
    section(tr2(u"En attente de réponse", u"بانتظار ردّهم"), _lists.outgoing,
            FriendRow::Kind::Outgoing);
    qsizetype items = 0;
    // Each section counts its header plus its rows: 2 incoming players and 3 friends give 3 + 4 =
    // 7 items.
    for (const Section& each : sections) items += 1 + each.players.size();
    // Each section is its header and its rows, made as they scroll into view.
    _list->addItemsAsShown(items, [this, sections](qsizetype i) -> QWidget* {
        // Maps the flat index to a section. With sections of 2 and 3 players, index 4 is not
        // within the first section (items 0 to 2), becomes 4 - 3 = 1, and lands on the second
        // section's first player. The sections are captured by value, so this keeps working after
        // rebuildRows returns.
        for (const Section& each : sections) {
            if (i == 0) return ListView::makeHeader(each.title, int(each.players.size()));
            if (i <= each.players.size()) {
                auto* row = new FriendRow(each.players[i - 1], each.kind, _honors.get());
                // sync only reaches rows that already exist, so a row made later takes the current
                // busy state here.
                row->setBusy(_busy || _outcome.unknown());
                relate(row);
                return row;
            }
            i -= 1 + each.players.size();
        }
        // An index beyond the counted items makes no widget.
        return nullptr;
    });
    _list->verticalScrollBar()->setValue(scroll);
}

void FriendsScreen::relate(FriendRow* row) {
    // A copy, so the lambdas below keep their own player rather than a reference into the row.
    const FriendPlayer player = row->player();
    const bool isFriend = row->kind() == FriendRow::Kind::Friend;
    const bool incoming = row->kind() == FriendRow::Kind::Incoming;
    connect(row, &FriendRow::messageClicked, this,
            [this, player] { spawn(openDm(player), "friends conversation"); });
    connect(row, &FriendRow::acceptClicked, this, [this, player] {
        // Accepting asks for no confirmation.
        spawn(act([this, player] { return scope().apiClient().acceptFriend(player.id); },
                  tr2(u"Vous êtes désormais amis", u"صرتما صديقين")),
              "friends accept");
    });
    connect(row, &FriendRow::removeClicked, this, [this, player, isFriend, incoming] {
        spawn(confirmRemove(player, isFriend, incoming), "friends remove");
    });
}

QCoro::Task<> FriendsScreen::confirmRemove(FriendPlayer player, bool isFriend, bool incoming) {
    // One change at a time: a click while busy does nothing, and no dialog opens.
    if (_busy) co_return;
    if (isFriend) {
        const StillShown shown(this);
        ConfirmText text{tr2(u"Retirer un ami", u"حذف صديق"),
                         tr2(u"Retirer ", u"تحذف ") + isolate(player.displayName) +
                             tr2(u" de vos amis ?", u" من أصدقائك؟"),
                         tr2(u"Retour", u"تراجع"), tr2(u"Retirer", u"احذف")};
        auto asking = confirm(Navigator::of(this), text, ConfirmLook::dangerText);
        const std::optional<bool> sure = co_await std::move(asking);
        // Stops when the screen went away during the dialog, or when the answer is anything but an
        // explicit true, including a dismissed dialog.
        if (!shown || sure != true) co_return;
    }
    const QString done = incoming   ? tr2(u"Demande refusée", u"رُفض الطلب")
                         : isFriend ? tr2(u"Ami retiré", u"حُذف الصديق")
                                    : tr2(u"Demande annulée", u"سُحب الطلب");
    // Only friends are confirmed above. Refusing, removing and cancelling all use this same remove
    // call.
    std::function<QCoro::Task<Json>()> action = [this, player] {
        return scope().apiClient().removeFriend(player.id);
    };
    auto acting = act(std::move(action), done);
    co_await std::move(acting);
}

QCoro::Task<> FriendsScreen::act(std::function<QCoro::Task<Json>()> action, QString successText) {
    // Checked again because another change may have started while the confirm dialog was open.
    if (_busy || _outcome.unknown()) co_return;
    _busy = true;
    // Redraws first, so the rows are disabled before the call goes out.
    scheduleSync();
    const StillShown shown(this);
    // A change whose answer was lost may have been applied: the buttons stay off until the
    // lists have been read again (the outcome says what it found).
    auto acting = _outcome.settle(action(), "friends action");
    const Settled<Json> end = co_await std::move(acting);
    // If the screen is gone, nothing more is touched, _busy included.
    if (!shown) co_return;
    // Success shows the toast and reloads. A refusal from the server shows its friend error text.
    // A failure that left the outcome unknown shows the unconfirmed text. Any other failure shows
    // no toast.
    if (!end.failure) {
        Messenger::of(this).toast(successText);
        reload();
    } else if (const auto refusal = refusalOf(end.failure)) {
        Messenger::of(this).toast(friendErrorText(refusal->error()));
    } else if (_outcome.unknown()) {
        Messenger::of(this).toast(unconfirmedChangeText(ChangeTouched::list, false));
    }
    _busy = false;
    scheduleSync();
}

QCoro::Task<> FriendsScreen::openDm(FriendPlayer player) {
    const StillShown shown(this);
    auto* dm = new DmScreen(scope(), _myId, player, kDmPollMs);
    auto route = Navigator::of(this).push(dm);
    co_await std::move(route);
    // The lists are read again after the conversation, if the screen is still shown.
    if (shown) reload();
}

QCoro::Task<> FriendsScreen::openAdd() {
    // No add sheet opens while a change's outcome is unknown.
    if (_outcome.unknown()) co_return;
    const StillShown shown(this);
    OverlayStyle style = Navigator::sheetStyle();
    // It may take the whole height, so that it stays above everything.
    style.maxHeightFraction = 1.0;
    auto* sheet = new AddByTagSheet(scope().apiClient(), _outcome);
    // Kept in a QPointer, so sync can update the sheet while it is open and sees null after it is
    // deleted.
    _addSheet = sheet;
    auto opened = Navigator::of(this).showSheet(sheet, style);
    sheet->takeFocus();
    const QVariant result = co_await std::move(opened);
    // Reloads only when the sheet closed with true and the screen is still shown.
    if (shown && result.toBool()) reload();
}

QCoro::Task<> FriendsScreen::openBlocked() {
    const StillShown shown(this);
    auto* sheet = new BlockedSheet(scope().apiClient());
    auto route = Navigator::of(this).showSheet(sheet);
    co_await std::move(route);
    // The lists are read again whatever the blocked sheet returned.
    if (shown) reload();
}

}  // namespace vorlen
