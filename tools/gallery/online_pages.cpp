/*
 * Appends four gallery entries to the list it is given and returns it; each entry pairs a name
 * with a function that builds one picture in an AppFrame by setting the navigator's root. The
 * error view and the stands loader sit straight on a page background, while the gift sheet and the
 * friend picker run as coroutines started with spawn over an empty PageBackground root.
 */
#include "tools/gallery/online_pages.h"

#include "app/core/spawn.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/online/friend_picker.h"
#include "app/ui/online/gift_sheet.h"
#include "app/ui/online/online_banners.h"

namespace vorlen::gallery {
namespace {

// Three friends that cover the picker's cases: one online, one offline, and one whose display name
// is only spaces.
QList<FriendPlayer> sampleFriends() {
    return {FriendPlayer{.id = QStringLiteral("u2"),
                         .displayName = QStringLiteral("Fatimetou Mint Sidi"),
                         .online = true},
            FriendPlayer{.id = QStringLiteral("u3"), .displayName = QStringLiteral("سيدي محمد")},
            FriendPlayer{.id = QStringLiteral("u4"), .displayName = QStringLiteral("  ")}};
}

}  // namespace

std::vector<Entry> addOnlinePages(std::vector<Entry> list) {
    list.push_back({"online_error", [](AppFrame& f) {
                        auto* view = new OnlineErrorView([] {});
                        view->setCode(QStringLiteral("server_full"));
                        f.navigator().setRoot(onPageBackground(view));
                    }});
    list.push_back({"online_spectate_loading", [](AppFrame& f) {
                        f.navigator().setRoot(onPageBackground(new SpectateLoading));
                    }});
    list.push_back(
        {"online_gift_sheet", [](AppFrame& f) {
             f.navigator().setRoot(new PageBackground);
             GiftSheetArgs args;
             args.targets = {{1, QStringLiteral("Ali")}, {2, QStringLiteral("Fatimetou")}};
             args.stock = {{QStringLiteral("rose"), 3}};
             args.vipLeft = 2;
             spawn(showGiftSheet(f.navigator(), std::move(args)), "gallery gifts");
         }});
    list.push_back({"online_friend_picker", [](AppFrame& f) {
                        f.navigator().setRoot(new PageBackground);
                        spawn(
                            [](Navigator& nav) -> QCoro::Task<> {
                                co_await pickFriendForSeat(nav, sampleFriends(),
                                                           QStringLiteral("comme partenaire"));
                            }(f.navigator()),
                            "gallery picker");
                    }});
    return list;
}

}  // namespace vorlen::gallery
