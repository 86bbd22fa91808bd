/*
 * Builds the VIP membership screen and the upsell dialog that leads to it. VipScreen starts load()
 * when it is created; once the plans and the session's membership state have arrived, buildList
 * makes the widgets, and sync, run each time it is scheduled, sets their texts and picks which of
 * them show. Texts therefore follow the language and the membership without a rebuild. Plan rows
 * are made only as they scroll into view and add themselves to _rows, which sync keeps current. A
 * row's subscribe signal starts subscribe(), which passes through the PurchaseFlow's mayStart
 * check before anything is sent.
 */
#include "app/ui/store/vip_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QtNumeric>

#include <array>

#include "app/core/spawn.h"
#include "app/game/gift_catalogue.h"
#include "app/l10n/bidi.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/routes.h"
#include "app/ui/store/asset_picture.h"
#include "app/ui/store/store_common.h"
#include "app/ui/store/store_rows.h"
#include "app/ui/vip/vip_room.h"

namespace vorlen {

namespace {

const QString kFrameAsset = QStringLiteral("assets/VIP/player_frame_vip.png");
const QString kRoomAsset = QStringLiteral("assets/VIP/VIP_room.png");
// The room picture under the screen stays dark in every palette: the texts straight on it take
// the light inks, not the page's text colours.
const ThemeColor kOnRoom{&VorlenTheme::ivory};
const ThemeColor kOnRoomMuted{&VorlenTheme::sage};

// Store text with the fourth storeText argument fixed to true, so every label on this screen is
// made the same way.
PlainLabel* text(qreal px, int weight, ThemeColor color) {
    return storeText(px, weight, color, true);
}

// The avatar under the member's frame: both centred in an area 190 high.
class FrameHero : public QWidget {
public:
    // The frame picture is created 190 high to match the fixed height below, and it is raised so
    // it paints over the avatar it surrounds.
    FrameHero(PlayerAvatarWidget* avatar, QWidget* parent = nullptr)
        : QWidget(parent), _avatar(avatar), _frame(new AssetPicture(kFrameAsset, 190, this)) {
        avatar->setParent(this);
        _frame->raise();
        setFixedHeight(190);
    }

protected:
    // The frame fills the whole widget while the avatar keeps its size hint and is centred. For
    // example, with a width of 300, a height of 190 and a 96×96 avatar, it sits at (102, 47).
    void resizeEvent(QResizeEvent*) override {
        const QSize avatar = _avatar->sizeHint();
        _avatar->setGeometry(QRect(
            QPoint((width() - avatar.width()) / 2, (height() - avatar.height()) / 2), avatar));
        _frame->setGeometry(rect());
    }

private:
    PlayerAvatarWidget* _avatar;
    AssetPicture* _frame;
};

// The shared look of the perk cards: a surface fill at 0.92 opacity, a 1 px outline and a radius
// of 16. The room card and the gifts card both start from it.
Panel* perkPanel() {
    auto* card = new Panel;
    card->setFill(ThemeColor(&VorlenTheme::surface, 0.92));
    card->setBorder(&VorlenTheme::outline, 1);
    card->setRadius(16);
    return card;
}

// A perk card: `side` beside the title over the text, in one grid. A layout nested in the card's
// row would keep the height it measured for the old text until the card laid itself out again,
// so a new text that wraps onto one more line was cut for a frame.
Panel* perkCard(QWidget* side, PlainLabel* title, PlainLabel* body) {
    // The side widget spans three rows, and row 2 takes all the stretch. Title and body therefore
    // stay packed at the top while the side picture or icon sets the card's height. Column 1 takes
    // the spare width.
    Panel* card = perkPanel();
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    grid->addWidget(side, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(body, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return card;
}

// The plans, then the membership's state, which the screen shows with them.
QCoro::Task<QList<VipPlanView>> plansAndMembership(const ApiClient& api,
                                                   SessionController& session) {
    // The request is made before the first await. The membership is refreshed only after the plans
    // have arrived, so a finished task means both are current.
    auto request = api.vipPlans();
    QList<VipPlanView> plans = co_await std::move(request);
    co_await session.refreshVip();
    co_return plans;
}

}  // namespace

// The first plan shorter than 365 days is the monthly reference. Without one, month is 0, year is
// 0, and the check below returns 0.
qint64 vipSaving(const VipPlanView& plan, const QList<VipPlanView>& plans) {
    if (plan.days < 365) return 0;
    const auto monthly =
        std::find_if(plans.begin(), plans.end(), [](const VipPlanView& p) { return p.days < 365; });
    const qint64 month = monthly == plans.end() ? 0 : monthly->price;
    // Whole numbers throughout; a year dearer than twelve months saves nothing. Prices come from
    // the server: a sum that would not fit saves nothing either.
    qint64 year = 0;
    // A negative price, an overflow of twelve months, or a year that costs no less than twelve
    // months all give 0.
    if (plan.price < 0 || qMulOverflow(qint64{12}, month, &year) || year <= plan.price) return 0;
    qint64 saved = 0;
    // Example: a monthly plan at 100 and a year at 1000 give year = 1200 and saved = 200 × 100 =
    // 20000, and 20000 / 1200 = 16. If the ×100 overflows, dividing by year/100 gives about the
    // same truncated percent.
    if (qMulOverflow(year - plan.price, qint64{100}, &saved))
        return (year - plan.price) / (year / 100);
    return saved / year;
}

// The date is taken after conversion to local time. Month and day are padded to two digits; the
// year is not padded.
QString vipDateText(const QDateTime& when) {
    const QDate day = when.toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// The saving comes from the caller, which computes it with vipSaving against the whole plan list.
// The button is built from the plan's price.
VipPlanRow::VipPlanRow(VipPlanView plan, qint64 saving, QWidget* parent)
    : Panel(parent),
      _plan(std::move(plan)),
      _savingPct(saving),
      _name(text(15, 800, &VorlenTheme::textPrimary)),
      _saving(text(12.5, 700, &VorlenTheme::gold)),
      _button(priceButton(_plan.price)) {
    // Plans of 365 days or more pass true to layOutStoreRow; shorter plans pass false.
    layOutStoreRow(this, _plan.days >= 365, nullptr, _name, _saving, _button);
    // A saving of 0 covers short plans and yearly plans that save nothing, so the line is hidden
    // for both.
    _saving->setVisible(_savingPct > 0);
    // The stored copy of the plan is emitted, not the constructor's argument.
    connect(_button, &QAbstractButton::clicked, this, [this] { Q_EMIT subscribe(_plan); });
}

// Texts are set here rather than in the constructor, so a language change takes effect on the next
// sync.
void VipPlanRow::sync(const StoreBusy& busy) {
    _name->setText(_plan.days < 365 ? tr2(u"Un mois", u"شهرٌ واحد")
                                    : tr2(u"Une année entière", u"سنةٌ كاملة"));
    _saving->setText(tr2(u"-%1 % par rapport au mensuel", u"وفّر %1% عن الشهريّ").arg(_savingPct));
    // Only the row whose plan id matches the running purchase shows as busy. All rows are disabled
    // while any purchase runs or while buying is not allowed.
    _button->setBusy(busy.busyId == _plan.id);
    setEnabledKeepingFocus(_button, busy.canBuy && !busy.busyId);
}

// The loader keeps a single error text whatever the failure.
VipScreen::VipScreen(const AppScope& scope, SessionController& session, QWidget* parent)
    : Screen(scope, parent),
      _session(session),
      _load(*this, "VIP plans", LoadTexts::always([] {
          return tr2(u"Impossible de charger l'abonnement", u"تعذّر جلب الاشتراك");
      }),
            ScreenLoader::Keep::WhileLoading),
      _top(new SimpleTopBar),
      _list(new ListView) {
    setObjectName(QStringLiteral("VipScreen"));
    // The title and back button sit straight on the dark room picture, so they take the light ink.
    _top->titleLabel()->setColor(kOnRoom);
    _top->backButton()->setColor(kOnRoom);
    _list->setRefreshable(false);
    _state = new StateView(_list);
    barOverCentredBody(this, _top, _state, kStorePageMaxWidth);
    // A retry goes to the purchase flow first. The plans are loaded again only when checkAgain
    // returns false.
    connect(_state, &StateView::retry, this, [this] {
        if (!_purchases.checkAgain()) spawn(load(), "VIP load");
    });
    depend(&_session);
    spawn(load(), "VIP load");
}

// On success the plans are stored before buildList, which reads _plans. The sync is only
// scheduled, so the texts are filled on the next sync rather than here.
QCoro::Task<> VipScreen::load() {
    return _load.load(plansAndMembership(scope().apiClient(), _session),
                      [this](QList<VipPlanView> plans) {
                          _plans = std::move(plans);
                          buildList();
                          scheduleSync();
                      });
}

// The icon column of the plain perk cards is a 26 px glyph in the light gold.
QWidget* VipScreen::perkRow(Icon icon, PlainLabel* title, PlainLabel* body) {
    return perkCard(new IconGlyph(icon, 26, &VorlenTheme::goldLight), title, body);
}

// The pointer lists are emptied together with the list view, so sync and the row callback only
// reach the widgets made in this pass.
void VipScreen::buildList() {
    _list->clear();
    _perks.clear();
    _rows.clear();

    auto* banner = new Panel;
    banner->setFill(ThemeColor(&VorlenTheme::gold, 0.14));
    banner->setBorder(&VorlenTheme::gold, 1);
    banner->setRadius(16);
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(14, 12, 14, 12);
    bannerRow->setSpacing(10);
    bannerRow->addWidget(new IconGlyph(Icon::workspacePremium, 26, &VorlenTheme::gold));
    // The member's banner shows only while a membership date exists; sync sets its text and swaps
    // it with the hero.
    _bannerText = text(15, 800, kOnRoom);
    bannerRow->addWidget(_bannerText, 1);
    _banner = banner;
    _list->addItem(banner);

    auto* hero = new QWidget;
    auto* heroColumn = new QVBoxLayout(hero);
    heroColumn->setContentsMargins(0, 0, 0, 0);
    heroColumn->setSpacing(4);
    PlayerAvatarSpec spec;
    spec.size = 96;
    spec.ringWidth = 1.2;
    _avatar = new PlayerAvatarWidget(spec);
    heroColumn->addWidget(new FrameHero(_avatar));
    _caption = text(13.5, 500, kOnRoomMuted);
    _caption->setAlignment(Qt::AlignCenter);
    heroColumn->addWidget(_caption);
    _hero = hero;
    _list->addItem(hero);

    // The room, the gifts, then unlimited play, the monthly diamonds and the badge.
    for (int i = 0; i < 5; ++i) {
        _perks.append(
            Perk{text(15, 800, &VorlenTheme::textPrimary), text(13, 500, &VorlenTheme::textMuted)});
    }
    // Kept so diamondsPerk() reaches the title that sync fills with the monthly diamond count.
    _diamondsTitle = _perks[3].title;

    // The perks are used by index, and the indexes must match the order of the texts in sync: 0
    // room, 1 gifts, 2 unlimited, 3 diamonds, 4 badge.
    Panel* room = perkCard(new AssetPicture(kRoomAsset, 78), _perks[0].title, _perks[0].text);
    // The room card trims its left margin to 12, against 14 in the other cards.
    room->layout()->setContentsMargins(12, 12, 14, 12);
    _list->addItem(room);

    Panel* gifts = perkPanel();
    auto* giftsColumn = new QVBoxLayout(gifts);
    giftsColumn->setContentsMargins(14, 12, 14, 12);
    giftsColumn->setSpacing(4);
    giftsColumn->addWidget(_perks[1].title);
    giftsColumn->addWidget(_perks[1].text);
    auto* pictures = new QHBoxLayout;
    pictures->setContentsMargins(0, 6, 0, 0);
    // A stretch before each picture and one after the last share the spare width equally, so the
    // gift pictures spread evenly across the card.
    for (const VipGiftItem& gift : vipGiftCatalogue()) {
        pictures->addStretch(1);
        pictures->addWidget(new AssetPicture(QString::fromLatin1(gift.asset), 56));
    }
    pictures->addStretch(1);
    giftsColumn->addLayout(pictures);
    _list->addItem(gifts);

    _list->addItem(perkRow(Icon::allInclusive, _perks[2].title, _perks[2].text));
    _list->addItem(perkRow(Icon::diamond, _perks[3].title, _perks[3].text));
    _list->addItem(perkRow(Icon::workspacePremium, _perks[4].title, _perks[4].text));

    _heading = text(16, 800, kOnRoom);
    _heading->setContentsMargins(4, 10, 4, 2);
    _list->addItem(_heading);
    // The plans are made as they come into view, each in the state the screen is in then.
    _list->addItemsAsShown(_plans->size(), [this, plans = *_plans](qsizetype i) {
        auto* row = new VipPlanRow(plans[i], vipSaving(plans[i], plans));
        connect(row, &VipPlanRow::subscribe, this,
                [this](const VipPlanView& p) { spawn(subscribe(p), "VIP subscription"); });
        row->sync({_purchases.current(), _purchases.walletChecked()});
        _rows << row;
        return row;
    });
}

QCoro::Task<> VipScreen::subscribe(VipPlanView plan) {
    // When the purchase flow refuses to start this plan, the tap does nothing.
    if (!_purchases.mayStart(plan.id)) co_return;
    // The failure texts are built only when needed. They capture the price by value, so the
    // message still reads correctly after the screen reloads its plans.
    PurchaseTexts texts{[] { return tr2(u"Bienvenue dans le VIP !", u"أهلًا بك في VIP!"); },
                        [price = plan.price] {
                            return FailureTexts{
                                402,
                                tr2(u"Diamants insuffisants — l'abonnement coûte %1💎",
                                    u"ماسك لا يكفي — الاشتراك %1💎")
                                    .arg(price),
                                tr2(u"Abonnement impossible", u"تعذّر الاشتراك")};
                        }};
    auto subscribing = _purchases.run(plan.id, _session.subscribeVip(plan.id), "VIP subscription",
                                      std::move(texts));
    co_await std::move(subscribing);
}

void VipScreen::sync() {
    _top->setTitle(QStringLiteral("VIP"));
    const QString retry = tr2(u"Réessayer", u"إعادة");
    // When the purchase flow or the loader puts its own state in the view, nothing below runs. The
    // code below uses the widgets from buildList and reads _plans.
    if (_purchases.showUnchecked(_state, retry) || _load.showPending(_state, retry)) return;
    _state->showContent();
    const auto& until = _session.vipUntil();
    // The banner and the frame hero are never shown together: the banner shows for members, the
    // hero for everyone else.
    _banner->setVisible(until.has_value());
    _hero->setVisible(!until.has_value());
    if (until) {
        _bannerText->setText(tr2(u"Vous êtes VIP — jusqu'au %1", u"أنت VIP — حتى %1")
                                 .arg(ltrIsolate(vipDateText(*until))));
    }
    const auto& account = _session.session();
    PlayerAvatarSpec spec = _avatar->spec();
    // Without a session, the avatar gets an empty URL and the initial of an empty name.
    spec.avatarUrl = account ? account->player.avatarUrl : QString();
    spec.fallback = PlayerAvatar::initialOf(account ? account->player.displayName : QString(),
                                            AppText::current());
    _avatar->setSpec(spec);
    _caption->setText(
        tr2(u"Votre cadre exclusif vous suit à chaque table", u"إطارُك الخاصُّ يرافقك على كلّ طاولة"));

    // The diamond count comes from the first plan. When there are no plans, 50 is used, the same
    // figure the upsell text gives.
    const qint64 monthly = _plans->isEmpty() ? 50 : _plans->first().monthlyDiamonds;
    const std::array<std::pair<QString, QString>, 5> perks{{
        {tr2(u"Salon privé", u"مجلسٌ خاصّ"),
         tr2(u"Votre salon, à vous et vos amis — nul autre n'y entre.",
             u"غرفتُك أنت وأصدقاؤك — لا يدخلها غريب.")},
        {tr2(u"Des cadeaux que nul autre ne possède", u"هدايا لا يملكها غيرُك"),
         tr2(u"Trois offerts chaque jour — toute la table les voit.",
             u"ثلاثٌ كلَّ يومٍ مجّانًا — تُرسلها فيراها كلُّ من على الطاولة.")},
        {tr2(u"Jeu illimité", u"لعبٌ بلا حدود"),
         tr2(u"Oubliez la limite de cinq parties — jouez autant que vous voulez.",
             u"انسَ الخمسَ لعبات — العب ما شئت طوال اشتراكك.")},
        {tr2(u"%1 diamants chaque mois", u"%1 ماسةً كلَّ شهر").arg(monthly),
         tr2(u"Versés chaque mois tant que votre abonnement est actif.",
             u"تصلك دفعةً شهريّةً ما دام اشتراكُك قائمًا.")},
        {tr2(u"Badge VIP", u"شارةُ VIP"),
         tr2(u"Elle accompagne votre nom à chaque table.", u"ترافق اسمَك أينما جلست.")},
    }};
    // _perks holds the five labels from buildList, one for each entry of the array above.
    for (qsizetype i = 0; i < _perks.size(); ++i) {
        _perks[i].title->setText(perks[size_t(i)].first);
        _perks[i].text->setText(perks[size_t(i)].second);
    }
    _heading->setText(until ? tr2(u"Prolongez votre abonnement", u"مدّد اشتراكك")
                            : tr2(u"Choisissez votre formule", u"اختر اشتراكك"));
    // Rows not yet scrolled into view are not in _rows; they take the same state when the list
    // creates them.
    for (VipPlanRow* row : _rows) row->sync({_purchases.current(), _purchases.walletChecked()});
}

// The gradient is filled first and the room image painted over it, so the image lies on the page
// colours.
void VipScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, withOpacity(theme().backgroundTop, 0.86));
    gradient.setColorAt(1, withOpacity(theme().backgroundBottom, 0.94));
    painter.fillRect(rect(), gradient);
    VipRoom::image(0.35).paint(painter, QRectF(rect()));
}

QCoro::Task<> showVipUpsell(const AppScope& scope, SessionController& session) {
    // A member gets no dialog, and the task completes at once.
    if (session.vipUntil()) co_return;
    // Guarded because the navigator may be destroyed while the dialog is awaited; the push after
    // the await checks it.
    const QPointer<Navigator> navigator(scope.navigator);
    auto* card = new DialogCard(
        tr2(u"Et si vous passiez VIP ?", u"لماذا لا تصير VIP؟"),
        tr2(u"Vous achetez souvent des pass — un mois complet de VIP coûte le prix de "
            u"dix pass seulement, avec le jeu illimité, un salon privé, des cadeaux "
            u"exclusifs et 50💎 chaque mois.",
            u"تشتري التذاكرَ كثيرًا — والشهرُ الكاملُ من VIP بثمن عشرِ تذاكرٍ فقط، ومعه "
            u"لعبٌ بلا حدود، ومجلسٌ خاصّ، وهدايا حصريّة، و50💎 كلَّ شهر."));
    card->setObjectName(QStringLiteral("VipUpsell"));
    card->setTitleLeading(new IconGlyph(Icon::workspacePremium, 26, &VorlenTheme::gold));
    auto* later = card->addCloseAction(tr2(u"Plus tard", u"لاحقًا"));
    later->setObjectName(QStringLiteral("later"));
    auto* discover = card->addMainAction(tr2(u"Découvrir le VIP", u"شاهد VIP"));
    discover->setObjectName(QStringLiteral("discover"));
    // The flag lives in the coroutine frame, which outlives the await, so the button's handler can
    // still set it. Only "discover" sets it; closing by "later" leaves it false.
    bool open = false;
    QObject::connect(discover, &QAbstractButton::clicked, card, [card, &open] {
        open = true;
        Navigator::of(card).close(card);
    });
    co_await navigator->showDialog(card);
    // The VIP screen opens on the stack that held the caller, once the dialog has gone.
    if (open && navigator) navigator->push(makeVipScreen(scope, session));
}

}  // namespace vorlen
