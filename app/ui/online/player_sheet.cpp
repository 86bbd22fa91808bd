/*
 * Shows another player's public profile in a sheet and lets the viewer send or accept a friend
 * request. The constructor draws a first state and starts load. load, act and readBack only change
 * the player, error, busy and relation fields and then call rebuild, which discards the whole body
 * and builds a new one from those fields. After each wait, every coroutine checks StillShown
 * before touching the widget. A friendship change whose answer is lost goes through _change, which
 * is given readBack to learn the real outcome.
 */
#include "app/ui/online/player_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/unconfirmed_change.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/online/sheet_fit.h"
#include "app/ui/players/honor_badges.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/players/player_tag_chip.h"
#include "app/ui/players/rank_badge.h"

namespace vorlen {
namespace {

// One statistic cell: a large gold number over a small caption, both centred. The number is forced
// left-to-right so the digits and a trailing % keep their order in a right-to-left layout.
QWidget* statistic(const QString& value, const QString& label) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* number = new PlainLabel(value);
    number->setFont(Fonts::sans(20, 800));
    number->setColor(&VorlenTheme::goldLight);
    number->setAlignment(Qt::AlignCenter);
    number->setLayoutDirection(Qt::LeftToRight);
    auto* caption = new PlainLabel(label);
    caption->setFont(Fonts::sans(12));
    caption->setColor(&VorlenTheme::textSecondary);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    column->addWidget(caption);
    return box;
}

// Adapts an HonorsBoard, held by value, to the HonorBoardSource interface the badge widgets read.
class BoardSource final : public HonorBoardSource {
public:
    explicit BoardSource(HonorsBoard board) : _board(std::move(board)) {}
    // value() gives an empty list for a player who is not on the board.
    QStringList honorIdsOf(const QString& playerId) const override {
        return _board.titles.value(playerId);
    }
    // An unknown category id gives nullopt rather than an empty title.
    std::optional<QString> categoryTitle(const QString& categoryId) const override {
        const auto category = _board.categoryById(categoryId);
        if (!category) return std::nullopt;
        return category->title;
    }

private:
    HonorsBoard _board;
};

}  // namespace

// The board is moved into a shared const wrapper, so several sheets can hold the same source.
std::shared_ptr<const HonorBoardSource> honorSourceOf(HonorsBoard board) {
    return std::make_shared<const BoardSource>(std::move(board));
}

// _change receives readBack as its way to check a lost change, and a callback that frees the
// button, sets the unconfirmed-change text and redraws. ChangeOutcome decides when that callback
// runs.
PlayerSheet::PlayerSheet(PlayerSheetArgs args, QWidget* parent)
    : QWidget(parent),
      _args(std::move(args)),
      _column(new QVBoxLayout(this)),
      _change([this] { return readBack(); }, {},
              [this] {
                  _busy = false;
                  _error = unconfirmedChangeText(ChangeTouched::player);
                  rebuild();
              }) {
    setObjectName(QStringLiteral("online.playerSheet"));
    _column->setContentsMargins(20, 20, 20, 20);
    // The first build has neither player nor error. It shows the seat's name and avatar, an
    // ellipsis for the tag and a spinner while load runs.
    rebuild();
    spawn(load(), "player sheet load");
}

// Precedence: the relation set by this sheet's last successful action, then the profile's
// friendship field, then "none" while no profile has arrived.
QString PlayerSheet::relation() const {
    if (_relation) return *_relation;
    return _player ? _player->friendship : QStringLiteral("none");
}

// Falls back to the seat's name while the profile is missing or when its display name is empty.
QString PlayerSheet::nameText() const {
    return _player && !_player->displayName.isEmpty() ? _player->displayName : _args.name;
}

// An ApiException keeps the server's own error text; every other std::exception gets the fixed
// connection message.
QString PlayerSheet::failureText(const std::exception& failure) {
    if (const auto* api = dynamic_cast<const ApiException*>(&failure)) return api->error();
    return tr2(u"Connexion au serveur impossible", u"تعذّر الاتصال بالخادم");
}

// The result and any failure are held in locals across the wait. They are written to members only
// if the sheet is still shown, and rebuild then replaces the spinner with the stats or the error.
QCoro::Task<> PlayerSheet::load() {
    StillShown shown(this);
    const ApiClient* api = _args.api;
    std::optional<PublicPlayer> loaded;
    std::optional<QString> failure;
    try {
        loaded = co_await api->playerProfile(_args.playerId);
    } catch (const std::exception& e) {
        failure = failureText(e);
    }
    if (!shown) co_return;
    _player = std::move(loaded);
    _error = std::move(failure);
    rebuild();
}

// Busy is set and the old error cleared before the request, so the button shows progress at once.
QCoro::Task<> PlayerSheet::act(bool accept) {
    StillShown shown(this);
    _busy = true;
    _error.reset();
    rebuild();
    const ApiClient* api = _args.api;
    const QString playerId = _args.playerId;
    // Bound to a name before the wait (GCC 12 destroys temporaries of a co_await twice).
    auto change = [](const ApiClient* client, QString id, bool accepting) -> QCoro::Task<> {
        if (accepting)
            co_await client->acceptFriend(id);
        else
            co_await client->requestFriendById(id);
    };
    // A request whose answer was lost may have been applied: the player is read again, the
    // button still busy, so that a second press does not meet a refusal.
    auto acting = _change.settle(change(api, playerId, accept), "player sheet friendship");
    // Settled carries the outcome without throwing; the branches below read its failure.
    const Settled<void> end = co_await std::move(acting);
    if (!shown) co_return;
    // On success the relation is set locally: "friends" after accepting, "outgoing" after a
    // request. The profile is not read again.
    if (!end.failure) {
        _relation = accept ? QStringLiteral("friends") : QStringLiteral("outgoing");
    } else if (const auto refusal = refusalOf(end.failure)) {
        _error = refusal->error();
    } else if (_change.unknown()) {
        _error = unconfirmedChangeText(ChangeTouched::player, false);
        rebuild();
        co_return;  // busy until a read tells
    } else {
        co_return;  // read back: the outcome has said so
    }
    _busy = false;
    rebuild();
}

// Reads the profile again and drops the local relation, so the button then follows the server's
// friendship value. Returns true only if the read succeeded and the sheet was still shown.
QCoro::Task<bool> PlayerSheet::readBack() {
    StillShown shown(this);
    const ApiClient* api = _args.api;
    try {
        PublicPlayer player = co_await api->playerProfile(_args.playerId);
        if (!shown) co_return false;
        _player = std::move(player);
        _relation.reset();  // the server's relation from now on
        co_return true;
    } catch (...) {
        // What was shown stays; the message says the change is not checked.
        logSwallowedFailure("player sheet read-back");
    }
    co_return false;
}

// Builds a whole new body from the current fields and swaps it in with replaceBody. The button
// pointers are cleared first because the old buttons leave with the old body, and only those built
// below are stored again.
void PlayerSheet::rebuild() {
    const AppLocalizations& l10n = AppText::current();
    auto* body = new QWidget;
    _friend = nullptr;
    _gift = nullptr;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    PlayerAvatarSpec avatar;
    // The profile's avatar is used once loaded, the seat's before that. The initial always comes
    // from the seat's name.
    avatar.avatarUrl = _player ? _player->avatarUrl : _args.avatarUrl;
    avatar.fallback = PlayerAvatar::initialOf(_args.name, l10n);
    avatar.size = 56;
    header->addWidget(new PlayerAvatarWidget(avatar), 0, Qt::AlignTop);
    auto* who = new QVBoxLayout;
    who->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    auto* name = new ElidedLabel;
    name->setObjectName(QStringLiteral("online.playerName"));
    name->setText(nameText());
    name->setFont(Fonts::sans(19, 800));
    name->setColor(&VorlenTheme::textPrimary);
    nameRow->addWidget(name, 1);
    if (_player && _player->vip)
        nameRow->addWidget(new IconGlyph(Icon::workspacePremium, 20, &VorlenTheme::gold));
    who->addLayout(nameRow);
    // Without a tag, either not loaded yet or empty, an ellipsis label takes the tag's place.
    if (_player && !_player->tag.isEmpty()) {
        who->addWidget(new PlayerTagChip(_player->tag), 0, Qt::AlignLeading);
    } else {
        auto* dots = new PlainLabel(QStringLiteral("…"));
        dots->setColor(&VorlenTheme::textMuted);
        who->addWidget(dots);
    }
    // Badges need both a loaded player id and a board; with no board none are shown.
    if (_player && _args.honors)
        who->addWidget(new AllHonorBadges(_args.honors.get(), _player->id));
    header->addLayout(who, 1);
    column->addLayout(header);

    // The rank badge appears only when the stats carry a rank, and then even when the player is
    // unplaced.
    if (_player && _player->stats.rank) {
        RankBadgeSpec rank;
        rank.rank = _player->stats.rank;
        rank.showWhenUnplaced = true;
        column->addWidget(new RankBadgeWidget(rank), 0, Qt::AlignLeading);
    }
    // Three equal columns. The win rate gets a % appended, so 57 shows as "57%".
    if (_player) {
        auto* stats = new QHBoxLayout;
        const auto& s = _player->stats;
        stats->addWidget(statistic(QString::number(s.rating), tr2(l10n, u"Classement", u"التصنيف")),
                         1);
        stats->addWidget(statistic(QString::number(s.matches), tr2(l10n, u"Parties", u"المباريات")),
                         1);
        stats->addWidget(statistic(QString::number(s.winRate) + QLatin1Char('%'),
                                   tr2(l10n, u"Victoires", u"الفوز")),
                         1);
        column->addLayout(stats);
    } else if (!_error) {
        auto* spinner = new Spinner(22);
        spinner->setObjectName(QStringLiteral("online.playerLoading"));
        spinner->setColor(&VorlenTheme::gold);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
    }
    if (_error) {
        auto* error = new PlainLabel(*_error);
        error->setObjectName(QStringLiteral("online.playerError"));
        error->setFont(Fonts::sans(13));
        error->setColor(&VorlenTheme::danger);
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        column->addWidget(error);
    }
    // The friendship and gift buttons exist only for another player's loaded profile, never for
    // the viewer's own.
    if (_player && !_player->isMe) {
        const QString rel = relation();
        _friend = new GoldButton;
        _friend->setObjectName(QStringLiteral("online.friendButton"));
        _friend->setMinimumHeight(48);
        // "friends" and "outgoing" give a disabled button with no click handler. Any other
        // relation, "none" included, offers an action.
        if (rel == QLatin1String("friends")) {
            _friend->setText(tr2(l10n, u"Votre ami", u"صديقك"));
            _friend->setLeadingIcon(Icon::personCheck);
            _friend->setEnabled(false);
        } else if (rel == QLatin1String("outgoing")) {
            _friend->setText(tr2(l10n, u"En attente de sa réponse", u"بانتظار ردّه"));
            _friend->setLeadingIcon(Icon::hourglass);
            _friend->setEnabled(false);
        } else {
            // "incoming" makes the click accept their request; every other value sends a new
            // request by id.
            const bool accept = rel == QLatin1String("incoming");
            _friend->setText(accept ? tr2(l10n, u"Accepter sa demande", u"اقبل صداقته")
                                    : tr2(l10n, u"Ajouter en ami", u"أضِف صديقًا"));
            _friend->setLeadingIcon(Icon::personAdd);
            setEnabledKeepingFocus(_friend, !_busy);
            connect(_friend, &QAbstractButton::clicked, this,
                    [this, accept] { spawn(act(accept), "player sheet friendship"); });
        }
        _friend->setBusy(_busy);
        column->addWidget(_friend);
        OutlineButton* gift = makeGoldOutline();
        gift->setLeadingIcon(Icon::gift);
        gift->setObjectName(QStringLiteral("online.giftButton"));
        gift->setText(tr2(l10n, u"Lui offrir", u"أهدِه"));
        setEnabledKeepingFocus(gift, !_busy);
        // onGift is copied out before closing, so the callback runs without reading the sheet's
        // members after the close.
        connect(gift, &QAbstractButton::clicked, this, [this] {
            auto onGift = _args.onGift;
            Navigator::of(this).close(this);
            if (onGift) onGift();
        });
        _gift = gift;
        column->addWidget(gift);
    }
    replaceBody(this, _column, _body, body);
}

// The standard sheet style is used with the bottom background colour as fill. The task ends when
// showSheet's task does.
QCoro::Task<> showPlayerSheet(Navigator& navigator, PlayerSheetArgs args) {
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::backgroundBottom;
    co_await navigator.showSheet(new PlayerSheet(std::move(args)), style);
}

}  // namespace vorlen
