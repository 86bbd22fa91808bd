/*
 * Builds the profile's header card as one vertical column and refreshes it from a ProfileView on
 * each show call. The avatar, name, location, VIP pill, diamonds, stat pills and level block are
 * made once and only updated. The tag chip, honour badges and rank block sit in holder widgets and
 * are swapped through replace; the tag and honours are rebuilt only when a key taken from the data
 * changes. A holder is hidden while it holds nothing, so the column closes up around it.
 */
#include "app/ui/profile/profile_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/surface_card.h"
#include "app/ui/players/board_honors.h"
#include "app/ui/players/diamonds_pill.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/players/player_tag_chip.h"
#include "app/ui/players/rank_progress.h"
#include "app/ui/profile/country_flag.h"
#include "app/ui/profile/level_block.h"
#include "app/ui/profile/profile_avatar.h"
#include "app/ui/profile/profile_pills.h"
#include "app/ui/profile/profile_view.h"

namespace vorlen {

namespace {

// An empty holder that keeps its place in the column and centres what it gets.
QWidget* slot() {
    // The zero-margin row lets the widget that replace puts here fill the column width. The holder
    // starts hidden at the end of the constructor until it gets content.
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    return holder;
}

}  // namespace

ProfileHeader::ProfileHeader(QWidget* parent)
    : Panel(parent),
      _avatar(new ProfileAvatar),
      _name(new ElidedLabel),
      _location(new ElidedLabel),
      _tagSlot(slot()),
      _honorsSlot(slot()),
      _vip(new VipPill),
      _diamonds(new DiamondsPill),
      _pills{new StatPill(true), new StatPill, new StatPill},
      _rankSlot(slot()),
      _level(new LevelBlock) {
    setObjectName(QStringLiteral("profile.header"));
    _diamonds->setObjectName(QStringLiteral("profile.diamonds"));
    makeSurfaceCard(this, 20);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 8, 18, 18);
    column->setSpacing(8);
    // The order of these additions is the top-to-bottom order of the card.
    column->addWidget(_avatar, 0, Qt::AlignHCenter);
    _name->setObjectName(QStringLiteral("profile.name"));
    _name->setFont(Fonts::sans(20, 800));
    // Elided: a name or city without a blank cannot wrap, and would widen the column.
    _name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(_name);
    _location->setObjectName(QStringLiteral("profile.location"));
    _location->setFont(Fonts::sans(13.5));
    _location->setColor(&VorlenTheme::textSecondary);
    _location->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(_location);
    column->addWidget(_tagSlot);
    column->addWidget(_honorsSlot);
    column->addWidget(_vip, 0, Qt::AlignHCenter);
    column->addWidget(_diamonds, 0, Qt::AlignHCenter);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(8);
    pills->addStretch(1);
    // The stretches on both sides centre the three pills as one group.
    for (StatPill* pill : _pills) pills->addWidget(pill);
    pills->addStretch(1);
    column->addSpacing(4);
    column->addLayout(pills);
    column->addWidget(_rankSlot);
    column->addWidget(_level);
    // Empty holders start hidden so they add no spacing until show fills them.
    for (QWidget* empty : {_tagSlot, _honorsSlot, _rankSlot}) empty->hide();
}

void ProfileHeader::replace(QWidget* holder, QWidget*& current, QWidget* widget) {
    // The widget to delete must be the one replace put here earlier, or null. Deleting a widget
    // also takes it out of its holder's layout.
    delete current;
    current = widget;
    // The cast assumes the holder came from slot(). Stretch 1 lets the new widget take the row's
    // width.
    if (widget) static_cast<QHBoxLayout*>(holder->layout())->addWidget(widget, 1);
    holder->setVisible(widget != nullptr);
}

void ProfileHeader::show(const ProfileView& view) {
    const AccountPlayer& player = view.player;
    // Built once, so a player with an empty display name gets the same fallback text as the
    // initial on the avatar and as the name line.
    const QString name = view.name();
    _avatar->show(player.avatarUrl, PlayerAvatar::initialOf(name, AppText::current()), view.vip);
    _avatar->setAccessibleName(tr2(u"Photo de profil", u"صورة الملفّ"));
    _name->setText(name);

    QStringList place;
    // With both known, the line is the flag, two spaces, then the city. With only one, it is that
    // one alone. With neither, the line is empty and hidden below.
    if (!player.countryCode.isEmpty()) place << countryFlag(player.countryCode);
    if (!player.city.isEmpty()) place << player.city;
    // A flag is a left-to-right character: in Arabic the mark keeps it first, at the right.
    const QString line = place.join(QStringLiteral("  "));
    // Only a non-empty line shown in a language other than French gets the right-to-left start
    // mark.
    _location->setText(line.isEmpty() || AppText::current().isFrench() ? line : rtlStart(line));
    _location->setVisible(!_location->text().isEmpty());

    // _shownTag starts with no value, so the first show always passes, even for an empty tag. That
    // first pass hides the slot and fills the cache; after it, an unchanged tag keeps its chip.
    if (_shownTag != player.tag) {
        _shownTag = player.tag;
        QWidget* chip = nullptr;
        if (!player.tag.isEmpty()) {
            auto* holder = new QWidget;
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 0, 0);
            // An inner holder centres the chip instead of letting it stretch across the row.
            row->addWidget(new PlayerTagChip(player.tag), 0, Qt::AlignHCenter);
            chip = holder;
        }
        replace(_tagSlot, _tag, chip);
    }

    const BoardHonors board(view.honors);
    // The key is the player id followed by each honour's category title. For example, "p1|A|B" for
    // two honours, or just "p1" for none. A change in either rebuilds the badges.
    QString honorsOf = player.id;
    for (const QString& id : board.honorIdsOf(player.id)) {
        honorsOf += u'|' + board.categoryTitle(id).value_or(QString());
    }
    if (honorsOf != _honorsOf) {
        _honorsOf = honorsOf;
        auto* badges = new AllHonorBadges(&board, player.id);
        const bool any = !badges->badges().empty();
        replace(_honorsSlot, _honors, badges);
        // replace shows the holder for any non-null widget. This hides it again when the board has
        // no badge for the player.
        _honorsSlot->setVisible(any);
    }

    _vip->setVisible(view.vip);
    _diamonds->setBalance(view.diamonds, view.walletChecked);
    const QString missing = QStringLiteral("—");
    // Reads one member of the stats through a member pointer. For example, a winRate of 57 gives
    // "57%". Without stats, every pill shows the dash.
    const auto value = [&](qint64 PlayerStatsView::*member, const QString& suffix = {}) {
        return view.stats ? QString::number((*view.stats).*member) + suffix : missing;
    };
    _pills[0]->set(value(&PlayerStatsView::rating), tr2(u"Classement", u"التصنيف"));
    _pills[1]->set(value(&PlayerStatsView::winRate, QStringLiteral("%")),
                   tr2(u"Taux de victoire", u"نسبة الفوز"));
    _pills[2]->set(value(&PlayerStatsView::matches), tr2(u"Parties", u"المباريات"));

    // The rank block is rebuilt and the old one deleted on every show. Without stats or a rank,
    // the slot is emptied and hidden.
    QWidget* rank = nullptr;
    if (view.stats && view.stats->rank) {
        rank = new RankProgress(*view.stats->rank, view.stats->rating);
    }
    replace(_rankSlot, _rank, rank);

    // No stats, or level 0, hides the block; the level is only set while the block is shown.
    const bool levelled = view.stats && view.stats->level > 0;
    _level->setVisible(levelled);
    if (levelled) _level->set(view.stats->level, view.stats->xpToNext, view.stats->levelProgress);
}

}  // namespace vorlen
