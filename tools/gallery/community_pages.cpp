/*
 * Registers the gallery entries for the friends, conversation, notifications, invitation, report
 * and menu screens. They all share one lazily created Community: a local game server on a free
 * port, plus a map of signed-in session controllers keyed by player id and token. Each pair
 * therefore signs in once and is reused by later entries. Helpers point the frame's scope at one
 * of those sessions and make a screen the navigator's root, or push it over a blank root. They
 * then wait until the screen has left its loading state before the entry acts on it. Entries given
 * the "forged" token show the screens' error states.
 */
#include "tools/gallery/community_pages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <map>
#include <memory>

#include "app/core/memory_preferences.h"
#include "app/core/spawn.h"
#include "app/core/virtual_scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/community/add_by_tag_sheet.h"
#include "app/ui/community/blocked_sheet.h"
#include "app/ui/community/dm_screen.h"
#include "app/ui/community/friends_screen.h"
#include "app/ui/community/notifications_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/flow_layout.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/popup_menu.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/routes.h"
#include "tools/fake_backend/server/game_server.h"
#include "tools/gallery/gallery_wait.h"

namespace vorlen::gallery {

namespace {

// The game server and one signed-in session per seeded player, for the whole run.
struct Community {
    Community() : server(options()) {}

    static server::GameServerOptions options() {
        server::GameServerOptions o;
        // Port 0 leaves the choice of a free port to the system; origin() is then used to reach
        // whatever port the server got.
        o.port = 0;
        return o;
    }

    SessionController& as(const QString& id, const QString& token = {}) {
        // The key joins id and token, so "u1" with the account's own token and "u1" with "forged"
        // are two separate sessions. operator[] inserts an empty slot on the first lookup, which
        // the check below fills.
        auto& slot = sessions[id + token];
        if (!slot) {
            slot = std::make_unique<Signed>();
            // Each slot has its own credential store, preferences and push tokens, so the seeded
            // players never share stored state.
            slot->controller = std::make_unique<SessionController>(
                SessionStore(slot->credentials, slot->preferences), slot->push,
                ApiConfig::fromOrigin(server.origin()));
            AuthSession session;
            // An empty token means the server's own token for that account; any other token, such
            // as "forged", is sent as given.
            session.token = token.isEmpty() ? server.accounts().tokenFor(id) : token;
            session.player.id = id;
            // Sign-in is not awaited here, so as() returns at once. The waits the screens do
            // afterwards are what give it time to complete.
            spawn(slot->controller->signIn(session), "gallery sign-in");
        }
        return *slot->controller;
    }

    struct Signed {
        MemoryCredentialStore credentials;
        MemoryPreferences preferences;
        NoPushTokens push;
        std::unique_ptr<SessionController> controller;
    };
    // Declared before sessions, so the sessions and their controllers are destroyed first, while
    // the server they signed in to still exists.
    server::GameServer server;
    std::map<QString, std::unique_ptr<Signed>> sessions;
};

Community& community() {
    // Made on first use and gone with the application, before the sockets' event loop is.
    static Community* c = nullptr;
    if (!c) {
        c = new Community;
        // The post routine also resets the pointer, so a call made after it would build a new
        // Community rather than use a deleted one.
        qAddPostRoutine([] {
            delete c;
            c = nullptr;
        });
    }
    return *c;
}

void signInAs(AppFrame& f, const QString& id, const QString& token = {}) {
    // The frame only points at the controller; Community keeps ownership, and the controller
    // outlives the frame.
    f.scope().session = &community().as(id, token);
}

FriendsScreen* friends(AppFrame& f, const QString& id, bool wait = true) {
    signInAs(f, id);
    auto* screen = new FriendsScreen(f.scope());
    f.navigator().setRoot(screen);
    // With wait false the screen is returned while still loading, which is what the
    // friends_loading picture shows. Otherwise waitUntil gives up after its default limit even if
    // the state never changes.
    if (wait) {
        waitUntil([screen] { return screen->body()->state() != StateView::State::Loading; });
    }
    return screen;
}

FriendPlayer friendOf(const QString& id, bool online) {
    // The id must be a seeded account: the pointer is used without a null check.
    const server::Account* account = community().server.accounts().byId(id);
    FriendPlayer player;
    player.id = id;
    player.displayName = account->displayName;
    player.tag = account->tag;
    player.online = online;
    return player;
}

DmScreen* conversation(AppFrame& f, const QString& with, const QString& token = {}) {
    // Conversations are always seen as u1. The blank root lets the DmScreen be pushed on top of
    // something rather than be the root itself.
    signInAs(f, QStringLiteral("u1"), token);
    f.navigator().setRoot(new QWidget);
    auto* screen = new DmScreen(f.scope(), QStringLiteral("u1"), friendOf(with, true), 3000);
    f.navigator().push(screen);
    waitUntil([screen] { return !screen->loading(); });
    return screen;
}

NotificationsScreen* notifications(AppFrame& f, const QString& id, const QString& token = {}) {
    signInAs(f, id, token);
    // Tapping a notification does nothing in the gallery.
    auto* screen = new NotificationsScreen(f.scope(), [](const AppNotification&) {});
    f.navigator().setRoot(screen);
    waitUntil([screen] { return !screen->loading(); });
    return screen;
}

// The kit's menu and flow layout as a screen uses them.
QWidget* menuAndFlowPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* menu = new IconButton(Icon::moreVert);
    // The popup_menu entry finds this button by its object name and uses it as the menu's anchor.
    menu->setObjectName(QStringLiteral("gallery.menu"));
    column->addWidget(new SimpleTopBar(tr2(u"Menus et étiquettes", u"قوائم ووسوم"), menu));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 8);
    flow->setContentsMargins(16, 16, 16, 16);
    // Latin and Arabic labels of different lengths, some with counts, so the flow layout has to
    // wrap a mixed row.
    const char16_t* words[] = {u"Rose ×3", u"Thé ×1", u"Couronne", u"Chameau ×12", u"Voiture",
                               u"وردة",    u"شاي ×2", u"تاج",      u"جمل"};
    for (const char16_t* word : words) {
        auto* pill = new Pill;
        pill->setText(QString::fromUtf16(word));
        flow->addWidget(pill);
    }
    column->addWidget(chips);
    column->addStretch(1);
    return page;
}

}  // namespace

void appendCommunityEntries(std::vector<Entry>& list) {
    const QString u1 = QStringLiteral("u1");
    // u7 has no friends and no notifications; "forged" is refused by the server.
    const QString lonely = QStringLiteral("u7");
    const QString forged = QStringLiteral("forged");
    // The same u1 session serves both pictures. The loading one simply returns before the first
    // reply arrives.
    list.push_back({"friends", [u1](AppFrame& f) { friends(f, u1); }});
    list.push_back({"friends_loading", [u1](AppFrame& f) { friends(f, u1, false); }});
    list.push_back({"friends_empty", [lonely](AppFrame& f) { friends(f, lonely); }});
    list.push_back(
        {"friends_error", [u1, forged](AppFrame& f) {
             // Unlike friends(), this waits for the Error state itself instead of any state other
             // than Loading.
             signInAs(f, u1, forged);
             auto* screen = new FriendsScreen(f.scope());
             f.navigator().setRoot(screen);
             waitUntil([screen] { return screen->body()->state() == StateView::State::Error; });
         }});
    list.push_back({"friends_signed_out",
                    [](AppFrame& f) { f.navigator().setRoot(new FriendsScreen(f.scope())); }});
    list.push_back({"friends_remove_dialog", [u1](AppFrame& f) {
                        FriendsScreen* screen = friends(f, u1);
                        // Several buttons may carry this object name. Only the first one showing
                        // the personRemove glyph is clicked, and none is clicked if no glyph
                        // matches.
                        for (auto* button : screen->findChildren<IconButton*>(
                                 QStringLiteral("friendRow.remove"))) {
                            if (button->glyph() == Icon::personRemove) {
                                button->click();
                                break;
                            }
                        }
                    }});
    list.push_back(
        {"friends_add_sheet", [u1](AppFrame& f) { friends(f, u1)->addButton()->click(); }});
    list.push_back({"friends_add_sheet_error", [u1](AppFrame& f) {
                        friends(f, u1)->addButton()->click();
                        // The click is expected to have created the sheet synchronously, since the
                        // result of findChild is used without a check.
                        auto* sheet = f.findChild<AddByTagSheet*>();
                        sheet->codeField()->setText(QStringLiteral("ZZZ999"));
                        sheet->sendButton()->click();
                        // The picture is taken once the sheet is no longer busy, that is, after
                        // the server has answered the code.
                        waitUntil([sheet] { return !sheet->busy(); });
                    }});
    list.push_back({"friends_blocked_sheet", [u1](AppFrame& f) {
                        friends(f, u1)->blockedButton()->click();
                        auto* sheet = f.findChild<BlockedSheet*>();
                        // players() has a value once the list has arrived, even an empty one, as
                        // for u7 in the next entry.
                        waitUntil([sheet] { return sheet->players().has_value(); });
                    }});
    list.push_back({"friends_blocked_empty", [lonely](AppFrame& f) {
                        friends(f, lonely)->blockedButton()->click();
                        auto* sheet = f.findChild<BlockedSheet*>();
                        waitUntil([sheet] { return sheet->players().has_value(); });
                    }});
    list.push_back({"dm", [](AppFrame& f) { conversation(f, QStringLiteral("u2")); }});
    // The same conversation helper with partners u2 and u3 gives the filled and empty pictures;
    // the forged token gives the error.
    list.push_back({"dm_empty", [](AppFrame& f) { conversation(f, QStringLiteral("u3")); }});
    list.push_back(
        {"dm_error", [forged](AppFrame& f) { conversation(f, QStringLiteral("u2"), forged); }});
    list.push_back({"dm_menu", [](AppFrame& f) {
                        conversation(f, QStringLiteral("u2"))->menuButton()->click();
                    }});
    list.push_back({"dm_typing", [](AppFrame& f) {
                        DmScreen* screen = conversation(f, QStringLiteral("u2"));
                        screen->input()->setText(
                            tr2(u"Oui, je garde une place à la table pour toi et ton "
                                u"partenaire. On commence à 21 h si tout le monde est là.",
                                u"نعم، أحجز لك ولشريكك مقعدين على الطاولة. نبدأ الساعة 21 إن "
                                u"حضر الجميع."));
                    }});
    list.push_back({"report_dialog", [](AppFrame& f) {
                        conversation(f, QStringLiteral("u2"));
                        // The dialog is opened over a loaded conversation and uses the signed-in
                        // scope's API client.
                        showReportDialog(f.navigator(), f.scope().apiClient(),
                                         QStringLiteral("message"), QStringLiteral("u2"),
                                         QStringLiteral("Fatimetou Mint Sidi"));
                    }});
    list.push_back({"invite_dialog", [](AppFrame& f) {
                        // Invitations need no session, only a root for the dialog to sit over. The
                        // next entry passes a default InviteEvent to show the case without a name.
                        f.navigator().setRoot(new QWidget);
                        InviteEvent invite;
                        invite.displayName = QStringLiteral("Fatimetou Mint Sidi");
                        invite.code = QStringLiteral("K7Q2");
                        showInviteDialog(f.navigator(), invite);
                    }});
    list.push_back({"invite_dialog_no_name", [](AppFrame& f) {
                        f.navigator().setRoot(new QWidget);
                        showInviteDialog(f.navigator(), InviteEvent{});
                    }});
    list.push_back({"notifications", [u1](AppFrame& f) { notifications(f, u1); }});
    list.push_back({"notifications_empty", [lonely](AppFrame& f) { notifications(f, lonely); }});
    list.push_back(
        {"notifications_error", [u1, forged](AppFrame& f) { notifications(f, u1, forged); }});
    list.push_back(
        {"popup_menu", [](AppFrame& f) {
             f.navigator().setRoot(menuAndFlowPage());
             // The second item carries the theme's danger colour; the anchor is the button named
             // in menuAndFlowPage.
             showMenu(f.navigator(), f.findChild<QWidget*>("gallery.menu"),
                      {{QStringLiteral("report"), tr2(u"Signaler le joueur", u"بلاغ عن اللاعب")},
                       {QStringLiteral("block"), tr2(u"Bloquer", u"حظر"), &VorlenTheme::danger}});
         }});
}

}  // namespace vorlen::gallery
