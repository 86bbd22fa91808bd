/*
 * Builds and drives the dialog for a day whose online games are used up. The constructor lays out
 * every widget, draws once with `_loading` set, then starts `load()`. `load()` keeps the first
 * 24-hour ticket from the server. `sync()` redraws from three sources: the session's allowance,
 * that ticket, and `_purchases`' state. The claim and buy buttons run through `_purchases` with
 * `Overlap::none`, so only one of the two runs at a time. Each calls `sync()` as its item is taken
 * and freed, and may close the dialog through `Navigator` with an unlocked flag, the flag
 * `showPlayLimitOffer` reads back.
 */
#include "app/ui/store/play_limit_offer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/settled.h"
#include "app/core/spawn.h"
#include "app/net/swallowed_failure.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/routes.h"
#include "app/ui/store/store_common.h"

namespace vorlen {

namespace {

// How long this dialog's result messages stay, handed to `_purchases` as its `resultMs`.
constexpr qint64 kMessageMs = 4000;

// A word-wrapped store label; the dialog's height follows it through
// `DialogPanel::heightForWidth`.
PlainLabel* wrapped(qreal px, int weight, ThemeColor color) {
    return storeText(px, weight, color, true);
}

// The button height is fixed here, but the width is not: `sync()` fixes it to `sizeHint` whenever
// the text or price changes.
GoldButton* filled(GoldButton::Tone tone) {
    auto* button = new GoldButton;
    button->setTone(tone);
    button->setFont(Fonts::sans(15, 800));
    button->setFixedHeight(44);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMainAction(true);
    button->setSpinnerSide(16);
    return button;
}

}  // namespace

// `_purchases` is declared after every widget, so it is constructed last; its callback calls
// `sync()`, which touches all of them.
PlayLimitOffer::PlayLimitOffer(SessionController& session, std::function<void()> onOpenStore,
                               QWidget* parent)
    : DialogPanel(parent),
      _session(session),
      _onOpenStore(std::move(onOpenStore)),
      _giftIcon(new IconGlyph(Icon::cardGiftcard, 26, &VorlenTheme::violet)),
      _passIcon(new IconGlyph(Icon::allInclusive, 26, &VorlenTheme::goldLight)),
      _title(wrapped(17, 800, &VorlenTheme::textPrimary)),
      _text(wrapped(14, 500, &VorlenTheme::textSecondary)),
      _aiLine(wrapped(12.5, 500, &VorlenTheme::textMuted)),
      _later(new TextButton),
      _retry(new TextButton),
      _spinner(new Spinner(18)),
      _claim(filled(GoldButton::Tone::Violet)),
      _buy(filled(GoldButton::Tone::Gold)),
      _purchases(
          *this, session, [this] { sync(); }, PurchaseFlow::Overlap::none, kMessageMs) {
    setObjectName(QStringLiteral("PlayLimitOffer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 20, 22, 14);
    column->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(_giftIcon, 0, Qt::AlignTop);
    // Both icons sit in the row and `sync()` shows exactly one, the gift one when `freeDay()`
    // holds.
    titleRow->addWidget(_passIcon, 0, Qt::AlignTop);
    titleRow->addWidget(_title, 1);
    column->addLayout(titleRow);
    column->addWidget(_text);
    column->addWidget(_aiLine);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The stretch pushes the actions to the trailing end of the row.
    actions->addStretch(1);
    _later->setColor(&VorlenTheme::textSecondary);
    actions->addWidget(_later);
    _retry->setColor(&VorlenTheme::goldLight);
    actions->addWidget(_retry);
    actions->addWidget(_spinner);
    actions->addWidget(_claim);
    actions->addWidget(_buy);
    column->addLayout(actions);

    // Leaving is never an unlock, so the dialog closes with false.
    connect(_later, &QAbstractButton::clicked, this, [this] { close(false); });
    // `checkAgain` asks the session to read back the unknown change; it does nothing when every
    // change is known.
    connect(_retry, &QAbstractButton::clicked, this, [this] { _purchases.checkAgain(); });
    connect(_claim, &QAbstractButton::clicked, this,
            [this] { spawn(claimTrial(), "trial claim"); });
    connect(_buy, &QAbstractButton::clicked, this, [this] { spawn(buy(), "day pass purchase"); });
    // The first draw comes before `load()` finishes: `_loading` is true, so the spinner shows and
    // the claim and buy buttons stay hidden.
    sync();
    spawn(load(), "day pass");
}

bool PlayLimitOffer::freeDay() const {
    // No allowance read yet counts as no free day.
    const auto& allowance = _session.playLimit();
    return allowance && allowance->trialAvailable;
}

QCoro::Task<> PlayLimitOffer::load() {
    // The dialog may be destroyed during the await; `shown` tells whether it still exists before
    // members are written.
    const StillShown shown(this);
    auto request = _session.api().tickets();
    const auto loaded = co_await settled(std::move(request));
    std::optional<TicketView> found;
    if (const auto& tickets = loaded.value) {
        // Only an exact 24-hour pass counts. From tickets of 12 and 24 hours the 24-hour one is
        // kept, and with none `_dayTicket` stays empty and no buy button shows.
        const auto day = std::find_if(tickets->begin(), tickets->end(),
                                      [](const TicketView& t) { return t.hours == 24; });
        if (day != tickets->end()) found = *day;
    } else {
        // Without the list the offer is the one of a store with no day pass.
        apiStatusOf(loaded.failure, "day pass list");
    }
    if (!shown) co_return;
    _dayTicket = found;
    _loading = false;
    sync();
}

void PlayLimitOffer::close(bool unlocked) {
    Navigator::of(this).close(this, unlocked);
}

bool PlayLimitOffer::busy() const {
    // True while any item is held, including one kept busy after a lost answer until the session
    // reads back.
    return !_purchases.running().isEmpty();
}

void PlayLimitOffer::closeIfUnlocked(bool succeeded) {
    // A pass or a free day whose answer was lost may have been granted: this runs once the
    // session has read the allowance back, and an unlocked one leaves nothing to offer.
    const auto& allowance = _session.playLimit();
    // A failure still closes as unlocked when the allowance now reports `canPlay`.
    if (succeeded || (allowance && allowance->canPlay)) close(true);
}

QCoro::Task<> PlayLimitOffer::buy() {
    // Nothing starts without a day ticket, or when the flow refuses: the wallet is unchecked or
    // another item already runs.
    if (!_dayTicket || !_purchases.mayStart(_dayTicket->id)) co_return;
    const QString id = _dayTicket->id;
    // Success closes the dialog and a 402 opens the store: neither has a message here.
    PurchaseTexts texts{
        [] { return QString(); },
        [] {
            // 402 gets no text of its own because it opens the store; any other refused status
            // shows the retry text.
            return FailureTexts{
                402, {}, tr2(u"Activation impossible — réessayez", u"تعذّر التفعيل — حاول ثانيةً")};
        }};
    auto buying = _purchases.run(
        id, _session.buyTicket(id), "day pass purchase", std::move(texts),
        [this](const Settled<bool>& end, std::optional<int> status) -> QCoro::Task<> {
            if (status == 402) {
                // Too few diamonds: the store opens once the dialog has gone.
                const auto openStore = _onOpenStore;
                close(false);
                if (openStore) openStore();
                co_return;
            }
            // On success this closes at once; after another failure it closes only if the
            // allowance lets the user play. After a lost answer it runs later, once the session
            // has read back.
            closeIfUnlocked(!end.failure);
        });
    co_await std::move(buying);
}

QCoro::Task<> PlayLimitOffer::claimTrial() {
    // A fixed key for the flow; with `Overlap::none` a claim and a purchase still exclude each
    // other.
    const QString id = QStringLiteral("trial");
    if (!_purchases.mayStart(id)) co_return;
    PurchaseTexts texts{
        [] { return QString(); },
        [] {
            // A 409 shows nothing of its own here. The last two texts replace the flow's default
            // wording, which speaks of the balance, with wording about access.
            return FailureTexts{
                409,
                {},
                tr2(u"Récupération impossible — réessayez", u"تعذّر الاستلام — حاول ثانيةً"),
                tr2(u"L'activation n'a pas pu être confirmée — votre accès est à jour",
                    u"تعذّر تأكيد التفعيل — حالتك الآن محدَّثة"),
                tr2(u"L'activation n'a pas pu être confirmée — votre accès n'a pas pu être "
                    u"vérifié",
                    u"تعذّر تأكيد التفعيل — وتعذّر التحقّق من حالتك")};
        }};
    auto claiming = _purchases.run(
        id, _session.claimTrial(), "trial claim", std::move(texts),
        [this](const Settled<void>& end, std::optional<int> status) -> QCoro::Task<> {
            // The trial is gone on the server: the refreshed allowance shows what is left.
            if (status == 409) co_await _session.refreshPlayLimit();
            closeIfUnlocked(!end.failure);
        });
    co_await std::move(claiming);
}

void PlayLimitOffer::sync() {
    // Three offers by precedence: the free day, else the day pass when a ticket was found, else
    // the notice.
    const bool gift = freeDay();
    _giftIcon->setVisible(gift);
    _passIcon->setVisible(!gift);
    _title->setText(gift ? tr2(u"Cadeau de notre part : une journée entière", u"هديّةٌ منّا: يومٌ كامل")
                         : tr2(u"Débloquez une journée entière", u"افتح يومًا كاملًا"));
    if (gift) {
        _text->setText(
            tr2(u"Vos cinq parties du jour sont épuisées — et c'est la première fois. "
                u"Voici 24 heures illimitées offertes : jouez autant que vous voulez "
                u"avec vos amis.",
                u"انتهت لعباتُك الخمسُ اليوم — وهذه أوّلُ مرّة. خذ 24 ساعةً بلا حدودٍ "
                u"منّا، والعب ما شئت مع أصدقائك."));
    } else if (!_dayTicket) {
        // This text also shows while loading, since `_dayTicket` is empty until `load()` ends.
        _text->setText(tr2(u"Vos parties du jour sont épuisées — elles reviennent demain.",
                           u"انتهت لعباتُك اليوم — تعود غدًا."));
    } else {
        _text->setText(
            tr2(u"Vos cinq parties du jour sont épuisées. Activez le jeu illimité "
                u"pendant 24 heures et jouez autant que vous voulez avec vos amis.",
                u"انتهت لعباتُك الخمسُ اليوم. فعّل اللعب بلا حدودٍ 24 ساعةً والعب ما "
                u"شئت مع أصدقائك."));
    }
    // A change not yet checked holds the offer, but the user may leave it, or read it again
    // once no read runs.
    const bool unchecked = _session.changeUnknown();
    const bool offersCheck = _purchases.offersCheck();
    // While a read-back can be offered, its text replaces the offer.
    if (offersCheck) _text->setText(_purchases.uncheckedText());
    _aiLine->setText(tr2(u"Le jeu contre l'IA reste gratuit et illimité.",
                         u"واللعبُ مع الذكاء يبقى مجّانيًّا بلا حدود."));
    _later->setText(tr2(u"Plus tard", u"لاحقًا"));
    // Later stays enabled during an unchecked change so the user can leave while the item is held.
    setEnabledKeepingFocus(_later, !busy() || unchecked);
    _retry->setText(tr2(u"Réessayer", u"إعادة"));
    // Retry shows only when the change is unknown and no read of it runs.
    _retry->setVisible(offersCheck);

    _spinner->setVisible(_loading);
    _claim->setVisible(!_loading && gift);
    _buy->setVisible(!_loading && !gift && _dayTicket.has_value());
    _claim->setText(tr2(u"Recevoir le cadeau", u"استلم الهديّة"));
    _buy->setText(tr2(u"Activer", u"فعّل الآن"));
    if (_dayTicket) _buy->setDiamondPrice(_dayTicket->price);
    for (GoldButton* button : {_claim, _buy}) {
        // The spinner marks a running purchase or a pending read; when a retry is offered nothing
        // runs, so the buttons are only disabled.
        button->setBusy((busy() || unchecked) && !offersCheck);
        setEnabledKeepingFocus(button, !busy() && !unchecked);
        // The Fixed size policy makes this width the button's width, so it must follow each text
        // or price change.
        button->setFixedWidth(button->sizeHint().width());
    }
    updateGeometry();  // the text's length changes with the offer
}

QCoro::Task<bool> showPlayLimitOffer(Navigator& navigator, SessionController& session,
                                     std::function<void()> onOpenStore) {
    // The dialog is created without a parent and handed to the navigator to show.
    auto* offer = new PlayLimitOffer(session, std::move(onOpenStore));
    OverlayStyle style;
    style.fill = &VorlenTheme::surface;
    const QVariant result = co_await navigator.showDialog(offer, style);
    // An invalid result converts to false, counting as not unlocked.
    co_return result.toBool();
}

}  // namespace vorlen
