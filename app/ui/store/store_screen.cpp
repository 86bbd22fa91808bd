/*
 * Runs the store screen: it fetches three catalogues at once, keeps them, and shows them as three
 * lazily filled list pages behind a tab strip, with the wallet balance above. Loading goes through
 * the screen loader, whose callback stores the lists, rebuilds the pages and schedules a sync.
 * Sync chooses between the purchase-check state, the loading or error state, an empty state and
 * the content, then pushes the current busy state and texts into every row made so far. Rows emit
 * buy signals that spawn buyTicket or buyBundle, which hand the request to the purchase flow; that
 * flow holds the single purchase in flight that busyState reports back to the rows.
 */
#include "app/ui/store/store_screen.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/net/api_client.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/surface_card.h"
#include "app/ui/store/store_common.h"
#include "app/ui/store/store_tabs.h"
#include "app/ui/store/vip_screen.h"

namespace vorlen {

namespace {

// Pull to refresh is off; the catalogue is reloaded only through the state view's retry.
ListView* pageList() {
    auto* list = new ListView;
    list->setRefreshable(false);
    return list;
}

// Muted wrapping text used for the page intros, the pass notice and the payment note.
PlainLabel* intro() {
    auto* text = new PlainLabel;
    text->setWordWrap(true);
    text->setFont(Fonts::sans(13.5));
    text->setColor(&VorlenTheme::textMuted);
    return text;
}

// A function rather than a stored string so each sync picks up the current language.
QString paymentText() {
    return tr2(u"Paiement par Bankily — bientôt.", u"الشراء عبر بنكيلي — قريبًا.");
}

QString refusedText() {
    return tr2(u"Achat impossible", u"تعذّر الشراء");
}

// The diamonds case breaks to the shared return, so any value not matched above also gets the
// diamond.
Icon iconOf(StoreScreen::Tab tab) {
    switch (tab) {
        case StoreScreen::Tab::tickets:
            return Icon::allInclusive;
        case StoreScreen::Tab::gifts:
            return Icon::cardGiftcard;
        case StoreScreen::Tab::diamonds:
            break;
    }
    return Icon::diamond;
}

// Same fall-through as iconOf: diamonds and any unmatched value get the last label.
QString labelOf(StoreScreen::Tab tab) {
    switch (tab) {
        case StoreScreen::Tab::tickets:
            return tr2(u"Jeu", u"اللعب");
        case StoreScreen::Tab::gifts:
            return tr2(u"Cadeaux", u"الهدايا");
        case StoreScreen::Tab::diamonds:
            break;
    }
    return tr2(u"Diamants", u"الماس");
}

// Bundles grouped by gift, groups in the order each gift first appears.
QList<QList<GiftBundleView>> groupByGift(const QList<GiftBundleView>& bundles) {
    // Each bundle is matched against the groups so far: gifts a, b, a give [[a, a], [b]]. Order
    // inside a group is kept, and no group is ever empty, so first() is always valid.
    QList<QList<GiftBundleView>> groups;
    for (const GiftBundleView& bundle : bundles) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first().gift == bundle.gift; });
        if (group == groups.end()) {
            groups.append({bundle});
        } else {
            group->append(bundle);
        }
    }
    return groups;
}

// The three catalogues of the store.
struct Catalogue {
    QList<GiftBundleView> bundles;
    QList<DiamondPackView> packs;
    QList<TicketView> tickets;
};

// The three requests run at once; every one is waited for, and the last failure is the one
// passed on.
QCoro::Task<Catalogue> catalogueOf(const ApiClient& api) {
    // All three requests are created before any await, so they are all under way together.
    auto bundlesRequest = api.giftBundles();
    auto packsRequest = api.diamondPacks();
    auto ticketsRequest = api.tickets();
    // settled holds either a value or the caught exception instead of throwing, so a failure
    // cannot cut short the waits that follow.
    auto bundles = co_await settled(std::move(bundlesRequest));
    auto packs = co_await settled(std::move(packsRequest));
    auto tickets = co_await settled(std::move(ticketsRequest));
    // Checked in the reverse of request order, so a failed tickets request wins over the others;
    // past the loop all three values are present and are moved out.
    for (const auto& failure : {tickets.failure, packs.failure, bundles.failure}) {
        if (failure) std::rethrow_exception(failure);
    }
    Catalogue catalogue{std::move(*bundles.value), std::move(*packs.value),
                        std::move(*tickets.value)};
    co_return catalogue;
}

}  // namespace

// Keep::WhileLoading is passed so that a retry keeps what is already shown while the new load
// runs.
StoreScreen::StoreScreen(const AppScope& scope, SessionController& session, QWidget* parent)
    : Screen(scope, parent),
      _session(session),
      _load(*this, "store catalogue", LoadTexts::always([] {
          return tr2(u"Impossible de charger la boutique", u"تعذّر جلب المتجر");
      }),
            ScreenLoader::Keep::WhileLoading),
      _top(new SimpleTopBar),
      _balance(new DiamondAmount(18, 800)),
      _strip(new StoreTabStrip),
      _pages(new QStackedWidget),
      _ticketsPage(pageList()),
      _giftsPage(pageList()),
      _diamondsPage(pageList()) {
    setObjectName(QStringLiteral("StoreScreen"));
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(4);
    auto* stripRow = new QHBoxLayout;
    stripRow->setContentsMargins(16, 4, 16, 4);
    stripRow->addWidget(_strip);
    contentColumn->addLayout(stripRow);
    _pages->addWidget(_ticketsPage);
    _pages->addWidget(_giftsPage);
    _pages->addWidget(_diamondsPage);
    contentColumn->addWidget(_pages, 1);
    _state = new StateView(content);

    auto* balanceBox = new Panel;
    makeSurfaceCard(balanceBox, 14);
    auto* balanceRow = new QHBoxLayout(balanceBox);
    balanceRow->setContentsMargins(16, 8, 16, 8);
    balanceRow->addStretch(1);
    balanceRow->addWidget(_balance);
    balanceRow->addStretch(1);

    auto* centred = new QWidget;
    auto* column = new QVBoxLayout(centred);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* balanceMargins = new QHBoxLayout;
    balanceMargins->setContentsMargins(16, 0, 16, 0);
    balanceMargins->addWidget(balanceBox);
    column->addLayout(balanceMargins);
    column->addWidget(_state, 1);

    auto* layout = pageColumn(this);
    layout->addWidget(_top);
    layout->addLayout(centredRow(centred, kStorePageMaxWidth), 1);

    // Retry first gives the purchase flow a chance to check a pending purchase again; only when it
    // reports nothing to check is the catalogue reloaded.
    connect(_state, &StateView::retry, this, [this] {
        if (!_purchases.checkAgain()) spawn(load(), "store load");
    });
    // The index counts the tabs offered now, not the enum: with no passes, index 0 means gifts. An
    // index out of range is ignored.
    connect(_strip, &StoreTabStrip::picked, this, [this](int index) {
        const QList<Tab> offered = tabs();
        if (index >= 0 && index < offered.size()) selectTab(offered[index]);
    });
    depend(&_session);
    // The first load starts as soon as the screen exists.
    spawn(load(), "store load");
}

QCoro::Task<> StoreScreen::load() {
    // The callback replaces all three lists, then rebuilds every page and schedules a sync.
    return _load.load(catalogueOf(scope().apiClient()), [this](Catalogue catalogue) {
        _bundles = std::move(catalogue.bundles);
        _packs = std::move(catalogue.packs);
        _tickets = std::move(catalogue.tickets);
        buildPages();
        scheduleSync();
    });
}

// Old rows are dropped and the row lists emptied so sync never reaches widgets from an earlier
// catalogue; _payment is reset because it is made only when shown.
void StoreScreen::buildPages() {
    _ticketsPage->clear();
    _giftsPage->clear();
    _diamondsPage->clear();
    _ticketRows.clear();
    _giftCards.clear();
    _packRows.clear();
    _payment = nullptr;

    // The rows are made as they come into view, each in the state the store is in then.
    _ticketsIntro = intro();
    _ticketsPage->addItem(_ticketsIntro);
    _noticeText = intro();
    _notice = noticeBox(Icon::allInclusive, _noticeText);
    _ticketsPage->addItem(_notice);
    // The list is captured by value, so rows still to be made use this catalogue even if a later
    // load replaces _tickets; each new row is synced at once so it appears with the current busy
    // state.
    _ticketsPage->addItemsAsShown(_tickets->size(), [this, tickets = *_tickets](qsizetype i) {
        auto* row = new TicketRow(tickets[i]);
        connect(row, &TicketRow::buy, this,
                [this](const TicketView& t) { spawn(buyTicket(t), "ticket purchase"); });
        row->sync(busyState());
        _ticketRows << row;
        return row;
    });

    _giftsIntro = intro();
    _giftsPage->addItem(_giftsIntro);
    const QList<QList<GiftBundleView>> groups = groupByGift(*_bundles);
    // The groups are captured by value; each card is synced against the session as it is made.
    _giftsPage->addItemsAsShown(groups.size(), [this, groups](qsizetype i) {
        auto* card = new GiftGroupCard(groups[i]);
        connect(card, &GiftGroupCard::buy, this,
                [this](const GiftBundleView& b) { spawn(buyBundle(b), "bundle purchase"); });
        card->sync(busyState(), _session);
        _giftCards << card;
        return card;
    });

    // The packs, then the payment notice.
    _diamondsIntro = intro();
    _diamondsPage->addItem(_diamondsIntro);
    // One extra item for the payment notice: with 3 packs, items 0 to 2 are rows and item 3 is the
    // notice, and pack 2 is the last one.
    _diamondsPage->addItemsAsShown(_packs->size() + 1, [this, packs = *_packs](qsizetype i) {
        if (i == packs.size()) {
            _payment = intro();
            _payment->setText(paymentText());
            return noticeBox(Icon::info, _payment);
        }
        auto* row = new PackRow(packs[i], i == packs.size() - 1);
        row->sync();
        _packRows << row;
        // The cast gives both returns of the lambda the same QWidget pointer type.
        return static_cast<QWidget*>(row);
    });
}

QWidget* StoreScreen::noticeBox(Icon icon, PlainLabel* text) {
    auto* box = new Panel;
    box->setFill(ThemeColor(&VorlenTheme::surface, 0.7));
    box->setBorder(&VorlenTheme::outline, 1);
    box->setRadius(14);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new IconGlyph(icon, 20, &VorlenTheme::textMuted), 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return box;
}

// Nothing is offered until all three lists have loaded; after that the order is always tickets,
// gifts, diamonds, skipping any empty list.
QList<StoreScreen::Tab> StoreScreen::tabs() const {
    QList<Tab> offered;
    if (!_tickets || !_bundles || !_packs) return offered;
    if (!_tickets->isEmpty()) offered << Tab::tickets;
    if (!_bundles->isEmpty()) offered << Tab::gifts;
    if (!_packs->isEmpty()) offered << Tab::diamonds;
    return offered;
}

std::optional<StoreScreen::Tab> StoreScreen::shownTab() const {
    const QList<Tab> offered = tabs();
    if (offered.isEmpty()) return std::nullopt;
    // A selection that is not offered is kept, not overwritten, so it applies again once that tab
    // returns.
    return offered.contains(_selected) ? _selected : offered.first();
}

void StoreScreen::selectTab(Tab tab) {
    // No check against the offered tabs; shownTab and sync fall back to the first offered.
    _selected = tab;
    scheduleSync();
}

StoreBusy StoreScreen::busyState() const {
    // Buying needs both a signed-in session and a wallet the purchase flow has checked.
    return {_purchases.current(), _session.signedIn() && _purchases.walletChecked()};
}

QCoro::Task<> StoreScreen::buyTicket(TicketView ticket) {
    // A guest, or a purchase the flow refuses to start, returns without any message.
    if (!_session.signedIn() || !_purchases.mayStart(ticket.id)) co_return;
    // The price is copied out so the failure text can name it after the ticket is gone.
    const qint64 price = ticket.price;
    PurchaseTexts texts{
        [] { return tr2(u"Jeu illimité — profitez-en !", u"لعبٌ بلا حدودٍ — استمتع!"); },
        [price] {
            return FailureTexts{
                402,
                tr2(u"Diamants insuffisants — le pass coûte %1💎", u"ماسك لا يكفي — التذكرة %1💎")
                    .arg(price),
                refusedText()};
        }};
    auto buying = _purchases.run(
        ticket.id, _session.buyTicket(ticket.id), "ticket purchase", std::move(texts),
        [this](const Settled<bool>& end, std::optional<int> status) -> QCoro::Task<> {
            // A 402 reply moves the selection to the diamond packs so the next sync shows where to
            // get more.
            if (status == 402) _selected = Tab::diamonds;
            // Only a purchase that settled with true leads on to the VIP offer.
            if (end.value && *end.value) co_await showVipUpsell(scope(), _session);
        });
    co_await std::move(buying);
}

QCoro::Task<> StoreScreen::buyBundle(GiftBundleView bundle) {
    // Same guard as buyTicket: guests and refused starts return at once.
    if (!_session.signedIn() || !_purchases.mayStart(bundle.id)) co_return;
    PurchaseTexts texts{
        [qty = bundle.qty, gift = bundle.gift] {
            return tr2(u"Vous avez reçu %1× %2", u"نالك %1× %2").arg(qty).arg(giftName(gift));
        },
        [price = bundle.price] {
            return FailureTexts{
                402,
                tr2(u"Diamants insuffisants — le pack coûte %1💎", u"ماسك لا يكفي — الباقة %1💎")
                    .arg(price),
                refusedText()};
        }};
    // No follow-up step after a bundle, unlike a pass.
    auto buying = _purchases.run(bundle.id, _session.buyGiftBundle(bundle.id), "bundle purchase",
                                 std::move(texts));
    co_await std::move(buying);
}

void StoreScreen::sync() {
    _top->setTitle(tr2(u"Boutique", u"المتجر"));
    _balance->setAmount(_session.diamonds());
    // A balance not read back since a purchase whose answer was lost is shown as not checked.
    const bool unchecked = _session.changeUnknown();
    _balance->setColors(unchecked ? ThemeColor(&VorlenTheme::textMuted) : ThemeColor(kDiamondInk),
                        unchecked ? &VorlenTheme::textMuted : &VorlenTheme::textPrimary);

    const QString retry = tr2(u"Réessayer", u"إعادة");
    // A purchase waiting to be checked takes precedence over loading or error; either one showing
    // ends the sync here.
    if (_purchases.showUnchecked(_state, retry) || _load.showPending(_state, retry)) return;
    const QList<Tab> offered = tabs();
    if (offered.isEmpty()) {
        _state->showEmpty(
            tr2(u"Aucun article en boutique pour le moment.", u"لا بضاعةَ في المتجر الآن."));
        return;
    }
    _state->showContent();
    // Dereferencing is valid because offered is not empty, so shownTab has a value.
    const Tab shown = *shownTab();
    QList<QPair<Icon, QString>> chips;
    for (Tab tab : offered) chips.append({iconOf(tab), labelOf(tab)});
    _strip->setTabs(chips, int(offered.indexOf(shown)));
    // With a single tab the strip is hidden and only that page shows.
    _strip->setVisible(offered.size() >= 2);
    // The enum value is used as the page index, which holds only because the pages were added in
    // the order tickets, gifts, diamonds.
    _pages->setCurrentIndex(int(shown));

    // Reaching here means all three lists are loaded, so buildPages has run and the intro and
    // notice pointers are set.
    const StoreBusy busy = busyState();
    _ticketsIntro->setText(tr2(u"Jouez sans limite pendant toute la durée — vous et vos amis.",
                               u"العب بلا حدودٍ طوال المدّة — أنت وأصدقاؤك."));
    const auto& allowance = _session.playLimit();
    // The notice shows only when the play limit is known and has either a pass end or a grace end.
    _notice->setVisible(allowance && (allowance->passUntil || allowance->graceUntil));
    _noticeText->setText(
        tr2(u"Votre jeu illimité est actif. Tout achat prolonge à partir de sa fin.",
            u"لديك لعبٌ بلا حدودٍ الآن. أيُّ شراءٍ يمدّده من نهايته."));
    // Only rows made so far are synced; the rest take the busy state when they are created.
    for (TicketRow* row : _ticketRows) row->sync(busy);
    _giftsIntro->setText(
        tr2(u"Achetez maintenant, offrez quand vous voulez.", u"اشترِ الآن، وأهدِ متى شئت."));
    for (GiftGroupCard* card : _giftCards) card->sync(busy, _session);
    _diamondsIntro->setText(
        tr2(u"Un diamant vaut une ouguiya. Plus le pack est grand, plus vous en avez.",
            u"كلُّ ماسةٍ بأوقيّة. والباقةُ الأكبر تُعطيك أكثر."));
    for (PackRow* row : _packRows) row->sync();
    // The payment note exists only once its list item has been shown.
    if (_payment) _payment->setText(paymentText());
}

}  // namespace vorlen
