/*
 * Shows the lobby of the table the controller is in, redrawn from `_controller.lobby()` each time
 * `OnlineLobbyView::sync` runs. A lobby with a code shows the private part: a code pill, a
 * `LobbyTable` of four `LobbySeatSlot`s, and either the searching strip or the start button. A
 * lobby without a code shows only the `Matchmaking` wait. `lobbyViewSeats` turns server seats into
 * view seats so the user is always at the bottom and the partner at the top. Tapping an empty slot
 * starts the `invite` coroutine, which uses the friend list loaded once by `loadFriends`; both
 * coroutines stop if the view has been destroyed.
 */
#include "app/ui/online/online_lobby.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/game/online/online_game_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/online/friend_picker.h"
#include "app/ui/online/online_banners.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/online/online_texts.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/vip/vip_room.h"

namespace vorlen {
namespace {

constexpr qreal kSlotRadius = 14;
const QString kFrameAsset = QStringLiteral("assets/VIP/frame_gold_round.png");

// A seat without a name is passed to `OnlineTexts::nameOr` as an empty QString, so the fallback
// text is chosen in one place.
QString seatName(const LobbySeat& seat) {
    return OnlineTexts::nameOr(AppText::current(), seat.name.value_or(QString()));
}

}  // namespace

// Turns server seats into view seats relative to the user: 0 is the user, 2 the partner, 1 and 3
// the opponents. The `& 3` makes a negative difference wrap into 0..3. With you = 2, seat 2
// becomes 0, seat 0 becomes (0 − 2) & 3 = 2, and seat 1 becomes (−1) & 3 = 3. Computer seats are
// skipped, so their view slots stay empty and can be invited into. If two seats map to the same
// view seat, the later one wins.
LobbySeats lobbyViewSeats(const LobbyEvent& lobby) {
    LobbySeats seats;
    const int you = lobby.you.value_or(0);
    for (const auto& seat : lobby.seats) {
        if (!seat.ai) seats[size_t((seat.seat - you) & 3)] = seat;
    }
    return seats;
}

// The object name carries the view seat, e.g. "online.lobbySeat2".
LobbySeatSlot::LobbySeatSlot(int viewSeat, QWidget* parent)
    : QAbstractButton(parent), _viewSeat(viewSeat) {
    setObjectName(QStringLiteral("online.lobbySeat%1").arg(viewSeat));
}

// A filled slot is disabled with an arrow cursor, so only empty slots emit `clicked` and start an
// invite. An empty slot gets an empty avatar path, and the callback repaints once an avatar
// picture arrives.
void LobbySeatSlot::setSeat(const std::optional<LobbySeat>& seat) {
    _seat = seat;
    setCursor(filled() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(!filled());
    _avatar.setPath(filled() ? _seat->avatar : QString(), this, [this] { update(); });
    setAccessibleName(filled() ? nameText() : tr2(u"Inviter", u"ادعُ"));
    update();
}

// A computer seat counts as empty even if one is passed in, so it is drawn and handled as an
// invite tile.
bool LobbySeatSlot::filled() const {
    return _seat && !_seat->ai;
}

// View seat 0 is the user and 2 the partner; 1 and 3 both read as opponent.
QString LobbySeatSlot::roleText() const {
    if (_viewSeat == 0) return tr2(u"Vous", u"أنت");
    if (_viewSeat == 2) return tr2(u"votre partenaire", u"شريكك");
    return tr2(u"votre adversaire", u"خصمك");
}

QString LobbySeatSlot::nameText() const {
    return _seat ? seatName(*_seat) : QString();
}

// Paints the role line on top and the seat box below it, 4 px lower. The box holds either an
// "Inviter" tile or the avatar, an optional VIP frame and pill, and the name, all stacked and
// centred vertically.
void LobbySeatSlot::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    const AppLocalizations& l10n = AppText::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont roleFont = Fonts::sans(11, 800);
    // The laid-out height: an Arabic role falls back to a taller font than the Latin one.
    const qreal roleHeight =
        QFontMetricsF(roleFont)
            .boundingRect(QRectF(0, 0, width(), height()), Qt::AlignCenter, roleText())
            .height();
    p.setFont(roleFont);
    p.setPen(_viewSeat == 2 ? theme.goldLight : theme.textMuted);
    p.drawText(QRectF(0, 0, width(), roleHeight), Qt::AlignCenter | Qt::TextDontClip, roleText());

    // With height 150 and a 15 px role line, the box runs from y 19 to 150, then is inset by 1 px
    // on each side so the stroke is not cut.
    const QRectF box =
        QRectF(0, roleHeight + 4, width(), height() - roleHeight - 4).adjusted(1, 1, -1, -1);
    const QPainterPath shape = roundedRect(box, kSlotRadius);
    if (!filled()) {
        p.fillPath(shape, withAlpha(theme.surface, underMouse() ? 0.5 : 0.35));
        p.setPen(QPen(theme.outlineStrong, 1));
        p.drawPath(shape);
        const QFont font = Fonts::sans(12.5, 700);
        const qreal textHeight = QFontMetricsF(font).height();
        // The add icon (22) plus a 4 px gap plus one text line are centred together, so the label
        // starts at top + 26.
        const qreal top = box.center().y() - (22 + 4 + textHeight) / 2;
        Icons::paint(p, Icon::personAdd, QRectF(box.center().x() - 11, top, 22, 22),
                     theme.textMuted);
        p.setFont(font);
        p.setPen(theme.textSecondary);
        p.drawText(QRectF(box.left(), top + 26, box.width(), textHeight), Qt::AlignCenter,
                   tr2(l10n, u"Inviter", u"ادعُ"));
        return;
    }
    // The gold 2 px border marks VIP players and the user's own seat; every other filled seat gets
    // a thin outline.
    const bool strong = _seat->vip || _viewSeat == 0;
    p.fillPath(shape, theme.surface);
    p.setPen(strong ? QPen(theme.gold, 2) : QPen(theme.outline, 1));
    p.drawPath(shape);

    const QString name = nameText();
    const QFont nameFont = Fonts::sans(12.5, 700);
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    // The height of the mark above the name. For a VIP it is the 44 px frame, a 3 px gap and the
    // 14 px pill, 61 in all; otherwise it is the 30 px avatar.
    const qreal mark = _seat->vip ? 44 + 3 + 14 : 30;
    const qreal top = box.center().y() - (mark + 4 + nameHeight) / 2;
    const qreal cx = box.center().x();
    PlayerAvatarSpec spec;
    spec.avatarUrl = _seat->avatar;
    spec.fallback = PlayerAvatar::initialOf(name, l10n);
    // The 28 px avatar sits inside the 44 px frame, 8 px in from its top ((44 − 28) / 2). The pill
    // starts at top + 47, just under the frame.
    if (_seat->vip) {
        spec.size = 28;
        spec.ringColor = QColor(Qt::transparent);
        PlayerAvatar::paint(p, QRectF(cx - 14, top + 8, 28, 28), spec, theme, _avatar.image(),
                            _avatar.opacity(Scheduler::instance().nowMs()));
        const PictureCaches::Use pictures(picturesOf(this));
        const QImage frame = AssetImages::get(kFrameAsset);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // If the frame asset fails to load, the VIP avatar and pill are still drawn, without the
        // ring.
        if (!frame.isNull()) p.drawImage(QRectF(cx - 22, top, 44, 44), frame);
        const QFont pillFont = Fonts::sans(8.5, 900);
        // The pill is the "VIP" text advance plus 6 px on each side.
        const qreal pillWidth =
            QFontMetricsF(pillFont).horizontalAdvance(QStringLiteral("VIP")) + 12;
        const QRectF pill(cx - pillWidth / 2, top + 47, pillWidth, 14);
        p.fillPath(roundedRect(pill, 7), theme.gold);
        p.setFont(pillFont);
        p.setPen(theme.onGold);
        p.drawText(pill, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("VIP"));
    } else {
        spec.size = 30;
        PlayerAvatar::paint(p, QRectF(cx - 15, top, 30, 30), spec, theme, _avatar.image(),
                            _avatar.opacity(Scheduler::instance().nowMs()));
    }
    p.setFont(nameFont);
    p.setPen(theme.textPrimary);
    // The name box is inset 6 px on each side of the seat box, and the name is elided to fit that
    // width.
    const QRectF nameBox(box.left() + 6, top + mark + 4, box.width() - 12, nameHeight);
    // Laid out in its own direction: a cut name keeps its start, its ellipsis at its end.
    p.drawText(nameBox, Qt::AlignCenter | ownDirectionFlag(name, layoutDirection()),
               QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, nameBox.width()));
}

// Slots are created in view-seat order, so `_slots[i]` is view seat i, and a click passes that
// index to `onInvite`.
LobbyTable::LobbyTable(std::function<void(int)> onInvite, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("online.lobbyTable"));
    // The seats keep their sides in both languages.
    setLayoutDirection(Qt::LeftToRight);
    for (int i = 0; i < 4; ++i) {
        auto* seatSlot = new LobbySeatSlot(i, this);
        connect(seatSlot, &QAbstractButton::clicked, this, [onInvite, i] { onInvite(i); });
        _slots[size_t(i)] = seatSlot;
    }
}

void LobbyTable::setSeats(const LobbySeats& seats) {
    // `seats` is indexed by view seat, matching `_slots`.
    for (size_t i = 0; i < 4; ++i) _slots[i]->setSeat(seats[i]);
}

// The largest centred square: a 400×300 widget gives a 300 px side at x 50, y 0.
QRectF LobbyTable::square() const {
    const qreal side = std::min(width(), height());
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

void LobbyTable::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = square();
    // The felt circle is 62% of the square's side, which leaves the margin where `resizeEvent`
    // places the slots.
    const qreal d = 0.62 * box.width();
    const QRectF circle(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    QRadialGradient felt(circle.center(), d / 2);
    felt.setColorAt(0, theme.felt);
    felt.setColorAt(1, theme.feltEdge);
    p.setBrush(felt);
    p.setPen(QPen(theme.outline, 1));
    p.drawEllipse(circle);
    p.setFont(Fonts::sans(13, 700));
    p.setPen(withAlpha(theme.ivory, 0.5));
    p.drawText(circle, Qt::AlignCenter | Qt::TextDontClip, tr2(u"Votre table", u"طاولتك"));
}

// Each slot is 30% of the square's side wide. Its height is min(1.15·w, w + 30): 1.15·w until w
// reaches 200, then w + 30. A 300 px side gives w = 90 and h = 103.5.
void LobbyTable::resizeEvent(QResizeEvent*) {
    const QRectF box = square();
    const qreal w = 0.3 * box.width();
    const qreal h = std::min(w * 1.15, 0.3 * box.width() + 30);
    // Alignment points (0,1), (1,0), (0,-1), (-1,0) of the square.
    constexpr std::array<QPointF, 4> kAt{QPointF(0, 1), QPointF(1, 0), QPointF(0, -1),
                                         QPointF(-1, 0)};
    for (size_t i = 0; i < 4; ++i) {
        const QPointF a = kAt[i];
        // Maps each alignment from −1..1 onto 0..(side − size), so view seat 0 sits at bottom
        // centre, 1 at the right, 2 at the top and 3 at the left. On a 300 px square at x 0, view
        // seat 1 gets x = (1 + 1) / 2 · (300 − 90) = 210.
        const qreal x = box.left() + (a.x() + 1) / 2 * (box.width() - w);
        const qreal y = box.top() + (a.y() + 1) / 2 * (box.height() - h);
        _slots[i]->setGeometry(QRectF(x, y, w, h).toRect());
    }
}

// The 20 + 32 spacing below the line keeps empty room for the person marks, which `paintEvent`
// draws 20 px under `_line`.
Matchmaking::Matchmaking(QWidget* parent)
    : QWidget(parent), _title(new PlainLabel), _line(new PlainLabel) {
    setObjectName(QStringLiteral("online.matchmaking"));
    auto* column = pageHeadColumn(this, new Spinner(56), 24, _title, Fonts::sans(18, 800));
    column->addSpacing(10);
    _line->setFont(Fonts::sans(13.5));
    _line->setColor(&VorlenTheme::textSecondary);
    _line->setAlignment(Qt::AlignHCenter);
    _line->setWordWrap(true);
    column->addWidget(_line);
    column->addSpacing(20 + 32);  // the person marks are painted here
    column->addStretch();
    retext();
}

// Only repaints, with no clamping: 4 or more fills every mark, and 0 or less fills none.
void Matchmaking::setHumans(int humans) {
    _humans = humans;
    update();
}

// Called by the constructor and again on each lobby `sync`, so a language change shows on the next
// sync.
void Matchmaking::retext() {
    _title->setText(tr2(u"Recherche de joueurs…", u"جاري البحث عن لاعبين…"));
    _line->setText(
        tr2(u"Nous cherchons des adversaires pour votre table", u"نبحث لك عن منافسين على الطاولة"));
}

void Matchmaking::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal top = _line->geometry().bottom() + 20;
    const qreal step = 22 + 10;
    // Four 22 px marks on a 32 px step span 3·32 + 22 = 118 px. Starting at centre − 64 + 5 =
    // centre − 59 centres that row.
    const qreal left = width() / 2.0 - 2 * step + 5;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 4; ++i) {
        // The players found fill the row from its reading start.
        const QRectF box(left + (rtl ? 3 - i : i) * step, top, 22, 22);
        if (i < _humans) {
            Icons::paint(p, Icon::person, box, theme.goldLight);
        } else {
            // An unfilled mark is outlined only: a head circle and a shoulder arc over 0..180
            // degrees, which QPainter takes in sixteenths of a degree.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(theme.textMuted, 1.6));
            p.drawEllipse(QRectF(box.center().x() - 4, box.top() + 2, 8, 8));
            p.drawArc(QRectF(box.left() + 3, box.top() + 12, 16, 16), 0, 180 * 16);
        }
    }
}

// The seat callback captures `this` and spawns `invite` for the tapped view seat. The friend list
// is loaded once here and not refreshed. The final `sync` fills the widgets from whatever lobby
// the controller already holds.
OnlineLobbyView::OnlineLobbyView(OnlineGameController& controller, std::function<void()> onBack,
                                 const ApiClient& api, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _api(api),
      _title(new PlainLabel),
      _leave(makeLeaveButton(std::move(onBack))),
      _code(new Pill),
      _private(new QWidget),
      _table(new LobbyTable([this](int seat) { spawn(invite(seat), "lobby invite"); })),
      _searching(new Panel),
      _searchingText(new PlainLabel),
      _start(new GoldButton),
      _matchmaking(new Matchmaking) {
    setObjectName(QStringLiteral("online.lobby"));
    QVBoxLayout* column = makeTitledColumn(this, _title, _leave);

    auto* privateColumn = new QVBoxLayout(_private);
    privateColumn->setContentsMargins(0, 8, 0, 0);
    privateColumn->setSpacing(0);
    _code->setObjectName(QStringLiteral("online.lobbyCode"));
    _code->setColors(&VorlenTheme::surface, &VorlenTheme::goldLight);
    _code->setBorder(&VorlenTheme::gold, 1);
    _code->setPadding(14, 5);
    // Keeps the code's own characters left to right in both languages; only the row places the
    // pill at the reading start.
    _code->setLayoutDirection(Qt::LeftToRight);
    // At the reading start, like the title above it: a row lays out in the language's direction.
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(_code);
    codeRow->addStretch();
    privateColumn->addLayout(codeRow);
    privateColumn->addSpacing(20);
    privateColumn->addWidget(VipRoom::behind(_table), 1);
    privateColumn->addSpacing(12);
    _searching->setObjectName(QStringLiteral("online.searching"));
    _searching->setFill(&VorlenTheme::surface);
    _searching->setBorder(&VorlenTheme::gold, 1);
    _searching->setRadius(14);
    auto* strip = new QHBoxLayout(_searching);
    strip->setContentsMargins(14, 10, 14, 10);
    strip->addStretch();
    auto* small = new Spinner(16);
    small->setColor(&VorlenTheme::goldLight);
    strip->addWidget(small);
    strip->addSpacing(10);
    _searchingText->setFont(Fonts::sans(13));
    _searchingText->setColor(&VorlenTheme::textSecondary);
    _searchingText->setWordWrap(true);
    _searchingText->setAlignment(Qt::AlignCenter);
    strip->addWidget(_searchingText, 1);
    strip->addStretch();
    privateColumn->addWidget(_searching);
    _start->setObjectName(QStringLiteral("online.start"));
    _start->setFont(Fonts::sans(16, 800));
    privateColumn->addWidget(_start);
    column->addWidget(_private, 1);
    column->addSpacing(20);
    column->addWidget(_matchmaking, 1);
    // Only asks the controller to start; the view changes when a later `sync` sees the new lobby
    // or stage.
    connect(_start, &QAbstractButton::clicked, this, [this] { _controller.start(); });
    spawn(loadFriends(), "lobby friends");
    sync();
}

QWidget* OnlineLobbyView::searchingStrip() const {
    return _searching;
}

// A lobby with a code is a private table. With no lobby at all, the quick-match title is shown.
QString OnlineLobbyView::titleText() const {
    const auto& lobby = _controller.lobby();
    return lobby && lobby->code ? tr2(u"Table privée", u"طاولة خاصّة")
                                : tr2(u"Partie rapide", u"مطابقة سريعة");
}

// Empty when there is no lobby or the lobby has no code.
QString OnlineLobbyView::codeText() const {
    const auto& lobby = _controller.lobby();
    if (!lobby || !lobby->code) return {};
    return tr2(u"Code : ", u"الرمز: ") + *lobby->code;
}

// Does nothing while the controller has no lobby, so the widgets keep their last state. A private
// lobby swaps the searching strip and the start button depending on `searching`, so the two never
// show together.
void OnlineLobbyView::sync() {
    const auto& lobby = _controller.lobby();
    if (!lobby) return;
    const bool isPrivate = lobby->code.has_value();
    _title->setText(titleText());
    _leave->setLabel(tr2(u"Déconnexion", u"خروج"));
    _private->setVisible(isPrivate);
    _matchmaking->setVisible(!isPrivate);
    if (isPrivate) {
        QString code = codeText();
        _code->setText(code);
        _table->setSeats(lobbyViewSeats(*lobby));
        _searching->setVisible(lobby->searching);
        _searchingText->setText(
            tr2(u"Nous cherchons des joueurs pour les places libres… sinon la partie commencera "
                u"avec l'IA.",
                u"نبحث عن لاعبين للمقاعد الفارغة… وإن لم نجد بدأنا بلاعبي الذكاء."));
        _start->setVisible(!lobby->searching);
        _start->setText(tr2(u"Commencer la partie", u"ابدأ المباراة"));
    } else {
        // Counts every non-computer seat, the user's own included, so the user's mark is already
        // filled.
        int humans = 0;
        for (const auto& seat : lobby->seats) humans += seat.ai ? 0 : 1;
        _matchmaking->setHumans(humans);
        _matchmaking->retext();
    }
}

// If the view is destroyed during the request, the result is dropped. Only `std::exception`
// failures are caught here.
QCoro::Task<> OnlineLobbyView::loadFriends() {
    StillShown shown(this);
    try {
        FriendLists lists = co_await _api.friends();
        if (!shown) co_return;
        _friends = lists.friends;
    } catch (const std::exception&) {
        // The list stays empty; the picker then shows its no-friends note.
    }
}

// Until `loadFriends` finishes, the picker gets whatever `_friends` holds at that moment. The role
// phrase treats view seat 2 as partner and every other seat as opponent.
QCoro::Task<> OnlineLobbyView::invite(int viewSeat) {
    StillShown shown(this);
    const QString role = viewSeat == 2 ? tr2(u"comme partenaire", u"شريكًا لك")
                                       : tr2(u"comme adversaire", u"خصمًا لك");
    Navigator& navigator = Navigator::of(this);
    const std::optional<FriendPlayer> pick = co_await pickFriendForSeat(navigator, _friends, role);
    // Stops if the view was destroyed while the picker was open, or if no friend was chosen.
    if (!shown || !pick) co_return;
    _controller.inviteToSeat(pick->id, viewSeat);
    // The display name is bidi-isolated so a name in the other script does not reorder the toast's
    // words.
    Messenger::of(this).toast(tr2(u"%1 a été invité", u"دُعي %1").arg(isolate(pick->displayName)));
}

}  // namespace vorlen
