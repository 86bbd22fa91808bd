/*
 * Builds the home page from the entry table: a CategoryCard for each card row, a HomeNav item for
 * each nav row and a PlayerBar whose requests map to entries. Every tap goes through the
 * OpenHomeEntry callback. The constructor creates the widgets once. sync refills their texts,
 * badges, counter and trailing marks from the session and settings. relayout positions everything
 * by hand for the current AppSize and moves the content strip and honour board between the main
 * column and a desktop side column. _cardEntries and _navEntries run parallel to _cards and to the
 * navigation's items, so an entry's index finds its widget.
 */
#include "app/ui/home/home_screen.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/session/session_controller.h"
#include "app/settings/app_settings.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/competition/honor_board_section.h"
#include "app/ui/home/category_card.h"
#include "app/ui/home/content_strip.h"
#include "app/ui/home/home_texts.h"
#include "app/ui/home/player_bar.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/page_column.h"

namespace vorlen {
namespace {

constexpr int kSectionGap = 12;

// Built once in the constructor; sync attaches it as the VIP card's trailing widget or takes it
// away.
QWidget* checkMark(QWidget* parent) {
    // The VIP card's trailing mark: a gold check-circle of 18 px.
    class Mark final : public QWidget {
    public:
        using QWidget::QWidget;
        QSize sizeHint() const override { return {18, 18}; }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            Icons::paint(painter, Icon::checkCircle, QRectF(rect()), VorlenTheme::of(this).gold);
        }
    };
    return new Mark(parent);
}

}  // namespace

HomeScreen::HomeScreen(const AppScope& scope, OpenHomeEntry open, QWidget* parent)
    : Screen(scope, parent), _open(std::move(open)) {
    // Only present when a session controller exists; without one, sync treats the player as signed
    // out.
    if (scope.session) depend(scope.session);
    _nav = new HomeNav(this);
    // The home is the current item: a tap on it leads nowhere.
    connect(_nav, &HomeNav::tapped, this, [this](int index) {
        // An index outside _navEntries falls back to home, so it opens nothing.
        const HomeEntry entry = _navEntries.value(index, HomeEntry::home);
        if (entry != HomeEntry::home) _open(entry);
    });
    _bar = new PlayerBar(this);
    connect(_bar, &PlayerBar::profileRequested, this, [this] { _open(HomeEntry::profile); });
    // A sign-in request from the bar goes through the same entry as the online card.
    connect(_bar, &PlayerBar::signInRequested, this, [this] { _open(HomeEntry::playOnline); });
    connect(_bar, &PlayerBar::notificationsRequested, this,
            [this] { _open(HomeEntry::notifications); });
    connect(_bar, &PlayerBar::settingsRequested, this, [this] { _open(HomeEntry::settings); });

    _main = new ListView(this);
    _main->setRefreshable(false);
    _side = new ListView(this);
    _side->setRefreshable(false);

    _column = new QWidget;
    auto* columnLayout = new QVBoxLayout(_column);
    columnLayout->setContentsMargins(0, 4, 0, 0);
    columnLayout->setSpacing(kSectionGap);
    auto* cards = new QWidget(_column);
    _grid = new QGridLayout(cards);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(kSectionGap);
    columnLayout->addWidget(cards);

    // One pass in table order: nav rows are recorded for tap mapping, and each card or primaryCard
    // row gets a card. primaryCard rows get the prominent look. Titles and subtitles wait for
    // sync.
    for (const HomeEntryRow& row : homeEntries()) {
        if (row.place == HomePlace::nav) _navEntries << row.entry;
        if (row.place != HomePlace::card && row.place != HomePlace::primaryCard) continue;
        auto* card = new CategoryCard(row.icon, row.place == HomePlace::primaryCard, cards);
        connect(card, &QAbstractButton::clicked, this, [this, entry = row.entry] { _open(entry); });
        _cardEntries << row.entry;
        _cards << card;
    }
    // Parented to the screen and hidden until sync hands it to the online card.
    _counter = new PlayCounter(this);
    _counter->hide();
    // Both cards start without trailing widgets; sync decides what they carry.
    card(HomeEntry::playOnline).setTrailing(nullptr);
    card(HomeEntry::vip).setTrailing(nullptr);

    _strip = new ContentStrip(_column);
    // The strip starts loading here. relayout shows it only when it is not empty.
    _strip->load(scope.apiClient());
    _honors = new HonorBoardSection(_column);
    columnLayout->addWidget(_strip);
    columnLayout->addWidget(_honors);
    columnLayout->addStretch(1);

    _sideColumn = new QWidget;
    auto* sideLayout = new QVBoxLayout(_sideColumn);
    sideLayout->setContentsMargins(0, 4, 0, 0);
    sideLayout->setSpacing(kSectionGap);
    sideLayout->addStretch(1);

    // The list keeps the column centred and at most 980 wide.
    auto* centred = new QWidget;
    centred->setLayout(centredRow(_column, kMaxListWidth));
    _main->addItem(centred);
    _side->addItem(_sideColumn);

    // relayout runs at the end of the constructor, so the widgets have their first geometry before
    // any sync.
    _vipMark = checkMark(this);
    _vipMark->hide();
    relayout();
}

bool HomeScreen::sideColumn() const {
    // The placement is read from the strip's actual parent, so it follows wherever relayout last
    // put it.
    return _strip->parentWidget() == _sideColumn;
}

CategoryCard& HomeScreen::card(HomeEntry entry) const {
    // Precondition: only entries placed on a card. For any other entry, indexOf gives -1 and at is
    // out of range.
    return *_cards.at(_cardEntries.indexOf(entry));
}

void HomeScreen::sync() {
    const AppLocalizations& l10n = AppText::current();
    const SessionController* session = scope().session;
    // A missing controller and an absent session both count as signed out.
    const auto& auth = session ? session->session() : std::optional<AuthSession>{};
    const bool signedIn = auth.has_value();
    // VIP and the allowance are shown only while signed in: the controller keeps them after a
    // sign-out, and they belong to the account that left.
    const bool vip = signedIn && session->vipUntil().has_value();
    const std::optional<PlayAllowanceView> allowance =
        signedIn ? session->playLimit() : std::optional<PlayAllowanceView>{};

    PlayerBarState bar;
    // The name falls back from the account's display name to the local settings name, then to the
    // default text.
    bar.name = homeDisplayName(l10n, signedIn ? auth->player.displayName : QString(),
                               scope().settings ? scope().settings->playerName() : QString());
    bar.signedIn = signedIn;
    bar.vip = vip;
    if (signedIn) {
        bar.tag = auth->player.tag;
        bar.avatarUrl = auth->player.avatarUrl;
        if (session->stats()) bar.rating = session->stats()->rating;
        bar.diamonds = session->diamonds();
        // The diamond count is marked unchecked while the controller reports an unknown change.
        bar.diamondsChecked = !session->changeUnknown();
        bar.unread = session->unread();
    }
    _bar->setState(bar);

    const QDateTime now = QDateTime::currentDateTime();
    QList<HomeBarItem> navItems;
    // Card titles follow the current language. The nav items are appended in table order, so their
    // indices match _navEntries.
    for (const HomeEntryRow& row : homeEntries()) {
        const QString label = tr2(l10n, row.fr, row.ar);
        if (_cardEntries.contains(row.entry)) card(row.entry).setTitle(label);
        if (row.place != HomePlace::nav) continue;
        // Only the friends item carries a count, and only while signed in. The 0 elsewhere paints
        // no pill.
        const bool counted = row.entry == HomeEntry::friends && signedIn;
        navItems.append({row.icon, label, counted ? session->unreadMessages() : 0});
    }
    card(HomeEntry::quickPlay)
        .setSubtitle(tr2(l10n, u"Contre l'IA — hors ligne", u"ضدّ الذكاء — بلا اتصال"));
    card(HomeEntry::playOnline).setSubtitle(onlineSubtitle(l10n, signedIn, allowance, now));
    card(HomeEntry::vip)
        .setSubtitle(vip ? tr2(l10n, u"Abonnement actif — tous vos avantages",
                               u"اشتراكُك قائم — مزاياك كلُّها معك")
                         : tr2(l10n, u"Salon privé · cadre · cadeaux · jeu illimité",
                               u"مجلسٌ خاصّ · إطارٌ · هدايا · لعبٌ بلا حدود"));
    card(HomeEntry::missions)
        .setSubtitle(tr2(l10n, u"Quotidiennes et hebdomadaires — XP et diamants",
                         u"يوميّة وأسبوعيّة — خبرةٌ وماس"));
    card(HomeEntry::tournaments)
        .setSubtitle(
            tr2(l10n, u"Tournoi du jour · événements dotés", u"بطولة اليوم · فعاليات بجوائز"));
    card(HomeEntry::liveTables)
        .setSubtitle(tr2(l10n, u"Regardez en direct · encouragez avec des cadeaux",
                         u"شاهد الجاري الآن · شجّع بالهدايا"));
    if (allowance) {
        // The counter is unlimited while either a pass or a grace period runs; otherwise it shows
        // remaining out of limit.
        _counter->setCount(allowance->passUntil || allowance->graceUntil, allowance->remaining,
                           allowance->limit);
    }
    // The counter is attached only with an allowance, and the check mark only while VIP. The
    // nullptr otherwise detaches what an earlier sync gave.
    card(HomeEntry::playOnline).setTrailing(allowance ? _counter : nullptr);
    card(HomeEntry::vip).setTrailing(vip ? _vipMark : nullptr);

    // Home is the first nav row in the table, so the current index is 0.
    _nav->setItems(navItems, int(_navEntries.indexOf(HomeEntry::home)));
    // The week's honours are fetched signed out too: guests see the board as well.
    _honors->setBoard(session ? session->honors() : HonorsBoard{});
    // The new state may change the player bar's size hint, which relayout reads.
    relayout();
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    relayout();
}

void HomeScreen::relayout() {
    const AppSize size = AppLayout::of(QSizeF(this->size()));
    // Moving widgets between layouts and reshaping the navigation happen only when the size class
    // changes, or on the first call. Other resizes only recompute geometry.
    if (size != _size || !_placed) {
        _size = size;
        _placed = true;
        placeCards();
        _nav->setShape(size == AppSize::phone    ? HomeNav::Shape::BottomBar
                       : size == AppSize::tablet ? HomeNav::Shape::CompactRail
                                                 : HomeNav::Shape::Rail);
        // The strip and the honour board: a side column on the desktop, under the cards
        // otherwise.
        QBoxLayout* target =
            static_cast<QBoxLayout*>((size == AppSize::desktop ? _sideColumn : _column)->layout());
        // Both columns end with a stretch, so count() - 1 inserts the strip, then the honour
        // board, just above it. Adding a widget to the other column's layout moves it out of the
        // one it was in.
        target->insertWidget(target->count() - 1, _strip);
        target->insertWidget(target->count() - 1, _honors);
        _strip->setVisible(!_strip->empty());
        _side->setVisible(size == AppSize::desktop);
    }
    const bool rtl = isRightToLeft();
    const QRect area = rect();
    QRect content = area;
    // On a phone, the bar spans the bottom. The content above it keeps 12 on the top and sides,
    // and the bar's own margins supply the bottom gap.
    if (_size == AppSize::phone) {
        const int barHeight = _nav->height();
        _nav->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
        content.setBottom(area.height() - barHeight - 1);
        content.adjust(12, 12, -12, 0);
    } else {
        const int railWidth = _nav->width();
        // The rail stands at the right edge in right-to-left. For example, at 1200 wide with a 220
        // rail left-to-right, the content runs from 232 to 1188, 956 wide.
        _nav->setGeometry(rtl ? area.width() - railWidth : 0, 0, railWidth, area.height());
        if (rtl) {
            content.adjust(12, 12, -railWidth - 12, -12);
        } else {
            content.adjust(railWidth + 12, 12, -12, -12);
        }
    }
    // The player bar is at least 84 tall.
    const int barHeight = std::max(_bar->sizeHint().height(), 84);
    _bar->setGeometry(QRect(content.left(), content.top(), content.width(), barHeight));
    QRect body(content.left(), content.top() + barHeight + kSectionGap, content.width(),
               content.height() - barHeight - kSectionGap);
    if (_size == AppSize::desktop) {
        const int sideWidth = kSideColumnWidth;
        // With the 956 from above, the main list gets 956 - 340 - 12 = 604. The +1 terms
        // right-align the rects because QRect::right() is left + width - 1.
        const int mainWidth = body.width() - sideWidth - kSectionGap;
        const QRect mainRect(rtl ? body.right() - mainWidth + 1 : body.left(), body.top(),
                             mainWidth, body.height());
        const QRect sideRect(rtl ? body.left() : body.right() - sideWidth + 1, body.top(),
                             sideWidth, body.height());
        _main->setGeometry(mainRect);
        _side->setGeometry(sideRect);
    } else {
        _main->setGeometry(body);
    }
}

void HomeScreen::placeCards() {
    // Every card is removed before re-adding, so a change of size class leaves no stale cells.
    for (CategoryCard* card : _cards) _grid->removeWidget(card);
    if (_size == AppSize::phone) {
        // On a phone, each card gets its own row, spanning both columns.
        for (int i = 0; i < _cards.size(); ++i) _grid->addWidget(_cards[i], i, 0, 1, 2);
    } else {
        // Rows [1, 2], [3, 4], [5, 6]: equal widths, each row as tall as its tallest card.
        for (int i = 0; i < _cards.size(); ++i) _grid->addWidget(_cards[i], i / 2, i % 2);
    }
    _grid->setColumnStretch(0, 1);
    _grid->setColumnStretch(1, 1);
}

void HomeScreen::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = this->theme();
    QPainter painter(this);
    // The gradient runs from the top edge to the bottom over the screen's full height.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, theme.backgroundTop);
    gradient.setColorAt(1, theme.backgroundBottom);
    painter.fillRect(rect(), gradient);
}

}  // namespace vorlen
