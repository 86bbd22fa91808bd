#include "tools/gallery/table_pages.h"

#include <QApplication>
#include <QKeyEvent>

#include <QCoro/QCoroTask>

#include "app/core/virtual_scheduler.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen::gallery {
namespace {

// A hand in play, Passe and two contracts to bid, the chat and leave buttons.
TableInputs playing() {
    TableInputs in;
    for (auto code : {"H7", "H8", "HJ", "SA", "CK", "C9", "C10", "TQ"})
        in.view.myHand.push_back(*cardFromCode(code));
    in.view.handCounts = {8, 8, 8, 8};
    in.view.phase = GamePhase::bidding;
    in.allowed.chat = true;
    in.onBid = [](BidAction) {};
    in.onOpenChat = [] {};
    in.onLeave = [] {};
    in.onPlay = [](Card) {};
    in.onStartFouja = [] {};
    in.onAccuseFouja = [](int) {};
    in.onCancelFouja = [] {};
    in.onNewMatch = [] {};
    return in;
}

// The table as the page under the frame, the keyboard in it, `tabs` presses of Tab made.
void showTable(AppFrame& frame, const TableInputs& in, int tabs) {
    if (PictureCaches* pictures = PictureCaches::inUse();
        pictures && pictures->art.renderCount() == 0)
        QCoro::waitFor(preloadCardArt(pictures->art));
    auto* table = new TableCanvas;
    frame.navigator().setRoot(table);
    table->setInputs(in);
    // The deal has landed: the hand is in the picture.
    if (auto* clock = dynamic_cast<VirtualScheduler*>(&Scheduler::instance())) clock->advance(3000);
    frame.activateWindow();
    QCoreApplication::processEvents();
    table->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < tabs; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(table, &tab);
    }
}

}  // namespace

void addTablePages(std::vector<Entry>& list) {
    list.push_back({"table_keyboard_bid", [](AppFrame& f) {
                        TableInputs in = playing();
                        in.allowed.bid = true;
                        in.bidBar = BidBarView{{BidOption{*bidActionFromCode("P"), true},
                                                BidOption{*bidActionFromCode("BT"), false},
                                                BidOption{*bidActionFromCode("BN"), true}}};
                        showTable(f, in, 4);  // leave, chat, Passe, then the contract
                    }});
    list.push_back({"table_keyboard_fouja", [](AppFrame& f) {
                        TableInputs in = playing();
                        in.view.phase = GamePhase::playing;
                        in.view.canAccuseFouja = true;
                        in.allowed.fouja = true;
                        showTable(f, in, 3);  // leave, chat, then the claim
                    }});
    list.push_back({"table_keyboard_result", [](AppFrame& f) {
                        TableInputs in = playing();
                        in.view.phase = GamePhase::done;
                        RoundResult result;
                        result.matchWinner = MatchWinner::team0;
                        in.result = result;
                        in.resultButtons = {true, true};
                        showTable(f, in, 2);  // "Menu", then a new match
                    }});
}

}  // namespace vorlen::gallery
