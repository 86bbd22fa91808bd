/*
 * Lists the players the user has blocked, each with a button that lifts the block. The constructor
 * lays out a heading, a message label, a spinner and a scroll area, then starts load(), which
 * fills either `_players` or `_error`. present() rebuilds every row from those two optionals and
 * shows exactly one of spinner, message or list. A row's button runs unblock(), which sends the
 * lift through `_outcome`. `_outcome` is built with readPlayers() as its read-back and with a
 * callback that posts the list's unconfirmed-change text, so a lift whose answer is lost can be
 * settled by reading the list again.
 */
#include "app/ui/community/blocked_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/social/social_errors.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/community/player_names.h"
#include "app/ui/community/sheet_heading.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/unconfirmed_change.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

constexpr int kMargin = 20;
constexpr int kAvatar = 34;

}  // namespace

// `_outcome` is the only member here that calls back into the sheet: readPlayers() to reread the
// list, and say() for the unconfirmed-change text.
BlockedSheet::BlockedSheet(const ApiClient& api, QWidget* parent)
    : QWidget(parent),
      _api(api),
      _outcome([this] { return readPlayers(); }, {},
               [this] { say(unconfirmedChangeText(ChangeTouched::list)); }),
      _message(new PlainLabel),
      _spinner(new Spinner(28)),
      _scroll(new QScrollArea),
      _rows(new QWidget),
      _rowsLayout(new QVBoxLayout(_rows)) {
    setObjectName(QStringLiteral("blockedSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(0);
    column->addWidget(sheetHeading(Icon::block, &VorlenTheme::textSecondary, 20,
                                   tr2(u"Bloqués", u"المحظورون"), 16));
    column->addSpacing(12);
    _message->setObjectName(QStringLiteral("blocked.message"));
    _message->setFont(Fonts::sans(13));
    _message->setWordWrap(true);
    column->addWidget(_message);
    column->addWidget(_spinner, 0, Qt::AlignHCenter);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(8);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setClearContent(_scroll, _rows);
    column->addWidget(_scroll, 1);
    // Called before the load starts: with both optionals empty, this shows the spinner alone.
    present();
    spawn(load(), "blocked players");
}

QString BlockedSheet::message() const {
    // isVisibleTo checks against the sheet rather than the screen. This gives the right answer
    // before the sheet is shown, and yields an empty string while the spinner or the list is up.
    return _message->isVisibleTo(this) ? _message->text() : QString();
}

QSize BlockedSheet::sizeHint() const {
    // As tall as the content: the overlay cuts it at its maximum and the list scrolls.
    int height = 2 * kMargin + 12 + 28;
    if (_scroll->isVisibleTo(this)) height += _rows->sizeHint().height() + 4;
    // 400 is the 440 px hint width less both 20 px margins, so the wrapped message is measured at
    // the width it will get.
    if (_message->isVisibleTo(this)) height += _message->heightForWidth(400);
    if (_spinner->isVisibleTo(this)) height += _spinner->sizeHint().height();
    return {440, height};
}

// Neither optional is cleared here; readPlayers() does that before a reread. After the await, the
// sheet may be gone, so `shown` is checked before any member is touched. Any exception becomes the
// fixed error text, and present() runs on both paths.
QCoro::Task<> BlockedSheet::load() {
    const StillShown shown(this);
    try {
        auto players = co_await _api.blockedPlayers();
        if (!shown) co_return;
        _players = std::move(players);
    } catch (...) {
        logSwallowedFailure("blocked players");
        if (!shown) co_return;
        _error = tr2(u"Impossible de charger la liste.", u"تعذّر جلب القائمة.");
    }
    present();
}

// Clearing both optionals first makes present() show the spinner in place of the old rows while
// the list is fetched again. The result is true only if the sheet is still shown and load() filled
// `_players`. A failed load leaves `_players` empty and gives false.
QCoro::Task<bool> BlockedSheet::readPlayers() {
    const StillShown shown(this);
    _players.reset();
    _error.reset();
    present();
    co_await load();
    co_return shown&& _players.has_value();
}

void BlockedSheet::say(const QString& text) {
    // A floating message that stays for 4000 ms.
    Messenger::of(this).post({text, Messenger::Style::Floating, 4000, true}, true);
}

void BlockedSheet::present() {
    // Every call rebuilds all rows from scratch, deleting both each row widget and its layout
    // item.
    while (QLayoutItem* item = _rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The three conditions pick exactly one part. An error shows the message. A list read as empty
    // also shows the message. With neither an error nor a list, only the spinner shows. A
    // non-empty list shows only the scroll area.
    _message->setVisible(_error || (_players && _players->isEmpty()));
    _spinner->setVisible(!_error && !_players);
    _scroll->setVisible(!_error && _players && !_players->isEmpty());
    if (_error) {
        _message->setText(*_error);
        _message->setColor(&VorlenTheme::textSecondary);
    } else if (_players && _players->isEmpty()) {
        _message->setText(tr2(u"Personne n'est bloqué.", u"لا أحدَ محظور."));
        _message->setColor(&VorlenTheme::textMuted);
    } else if (_players) {
        for (const FriendPlayer& player : *_players) {
            const QString name = friendShownName(player.displayName);
            auto* line = new QWidget;
            line->setObjectName(QStringLiteral("blocked.") + player.id);
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(10);
            row->addWidget(new PlayerAvatarWidget(
                {player.avatarUrl, PlayerAvatar::initialOf(name, AppText::current()), kAvatar,
                 VorlenTheme::of(this).surfaceHigh, 1.2}));
            auto* label = new ElidedLabel;
            label->setObjectName(QStringLiteral("blocked.name"));
            label->setFont(Fonts::sans(15, 700));
            label->setText(name);
            row->addWidget(label, 1);
            auto* lift = new TextButton(tr2(u"Débloquer", u"فكّ الحظر"));
            lift->setObjectName(QStringLiteral("blocked.unblock"));
            lift->setColor(&VorlenTheme::goldLight);
            // The lambda copies `player`, so the spawned lift keeps its own copy after present()
            // deletes this row.
            connect(lift, &QAbstractButton::clicked, this,
                    [this, player] { spawn(unblock(player), "unblock"); });
            row->addWidget(lift);
            _rowsLayout->addWidget(line);
            line->show();  // now, so that the sheet's new height counts it
        }
    }
    // The overlay places the sheet again from its new hint.
    updateGeometry();
}

// Pressing "Débloquer" several times starts one settle per press. Each call settles on its own.
QCoro::Task<> BlockedSheet::unblock(FriendPlayer player) {
    const StillShown shown(this);
    // A lift whose answer was lost may have been applied: the list is read again, the spinner
    // in its place, before the user can press again.
    auto lifting = _outcome.settle(_api.unblockPlayer(player.id), "unblock");
    const Settled<Json> end = co_await std::move(lifting);
    if (!shown) co_return;
    if (!end.failure) {
        // A read-back may have cleared `_players` for a reread. In that case the reread, not this
        // lift, decides what is shown.
        if (!_players) co_return;
        // On success, the player is dropped from the list held here by id, with no reload.
        _players->removeIf([&](const FriendPlayer& p) { return p.id == player.id; });
        present();
        co_return;
    }
    // A refusal from the back end shows its own error text. An outcome that is still unknown gets
    // the unconfirmed-change text. Any other failure adds nothing here.
    const auto refusal = refusalOf(end.failure);
    if (refusal) {
        say(messageErrorText(refusal->error()));
    } else if (_outcome.unknown()) {
        say(unconfirmedChangeText(ChangeTouched::list, false));
    }
}

}  // namespace vorlen
