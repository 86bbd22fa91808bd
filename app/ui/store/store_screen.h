#pragma once

#include <QList>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/store/store_records.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"
#include "app/ui/store/purchase_flow.h"
#include "app/ui/store/store_rows.h"

class QStackedWidget;

namespace vorlen {

class GiftGroupCard;
class ListView;
class PackRow;
class Panel;
class PlainLabel;
class SessionController;
class SimpleTopBar;
class StateView;
class StoreTabStrip;
class TicketRow;
class DiamondAmount;

// The store: play passes, gift bundles and diamond packs, and the balance of the wallet. The
// catalogue needs no account; purchases go through the session, which replaces the wallet and
// the allowance from the server's reply. A guest sees the catalogue with every buy control off.
class StoreScreen final : public Screen {
    Q_OBJECT
public:
    enum class Tab { tickets, gifts, diamonds };

    StoreScreen(const AppScope& scope, SessionController& session, QWidget* parent = nullptr);

    // Loads the three catalogues together; run at creation and by the retry button.
    QCoro::Task<> load();
    QCoro::Task<> buyTicket(TicketView ticket);
    QCoro::Task<> buyBundle(GiftBundleView bundle);

    // The tabs with something to show, in their order.
    QList<Tab> tabs() const;
    Tab selectedTab() const { return _selected; }
    // The page in view: the selected tab when it is offered, else the first; none without tabs.
    std::optional<Tab> shownTab() const;
    void selectTab(Tab tab);
    std::optional<QString> busyId() const { return _purchases.current(); }

    StateView* body() const { return _state; }
    StoreTabStrip* strip() const { return _strip; }
    DiamondAmount* balance() const { return _balance; }
    QList<TicketRow*> ticketRows() const { return _ticketRows; }
    QList<GiftGroupCard*> giftCards() const { return _giftCards; }
    QList<PackRow*> packRows() const { return _packRows; }
    PlainLabel* passNotice() const { return _noticeText; }

protected:
    void sync() override;

private:
    // Makes the rows of the three pages from the lists held.
    void buildPages();
    StoreBusy busyState() const;
    QWidget* noticeBox(Icon icon, PlainLabel* text);

    SessionController& _session;
    ScreenLoader _load;
    std::optional<QList<GiftBundleView>> _bundles;
    std::optional<QList<DiamondPackView>> _packs;
    std::optional<QList<TicketView>> _tickets;
    PurchaseFlow _purchases{*this, _session, PurchaseFlow::Overlap::none};
    Tab _selected = Tab::tickets;

    SimpleTopBar* _top;
    DiamondAmount* _balance;
    StateView* _state;
    StoreTabStrip* _strip;
    QStackedWidget* _pages;
    ListView* _ticketsPage;
    ListView* _giftsPage;
    ListView* _diamondsPage;
    PlainLabel* _ticketsIntro = nullptr;
    QWidget* _notice = nullptr;
    PlainLabel* _noticeText = nullptr;
    PlainLabel* _giftsIntro = nullptr;
    PlainLabel* _diamondsIntro = nullptr;
    PlainLabel* _payment = nullptr;
    QList<TicketRow*> _ticketRows;
    QList<GiftGroupCard*> _giftCards;
    QList<PackRow*> _packRows;
};

}  // namespace vorlen
