/*
 * Builds one ranking row once, in the constructor, from a LeaderEntry and the honour source: a
 * fixed-width position, the avatar, a column with the name line over the matches and wins, and the
 * rating at the end. It keeps the labels, avatar and rank badge for its accessors; the rank badge
 * is made only for a placed rank.
 */
#include "app/ui/leaderboard/leader_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/surface_card.h"
#include "app/ui/leaderboard/leader_podium.h"
#include "app/ui/players/honor_badges.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/players/rank_badge.h"

namespace vorlen {

namespace {

// Digits are laid out left to right so a number keeps its order in an Arabic layout.
PlainLabel* number(qint64 value, const QFont& font, ThemeColor color) {
    auto* label = new PlainLabel(QString::number(value));
    label->setFont(font);
    label->setColor(color);
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

}  // namespace

LeaderRow::LeaderRow(const LeaderEntry& entry, const HonorBoardSource* honors, QWidget* parent)
    : Panel(parent), _entry(entry), _name(new ElidedLabel), _statistics(new PlainLabel) {
    setObjectName(QStringLiteral("leaderboard.row"));
    makeSurfaceCard(this, 12);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 14, 10);
    row->setSpacing(0);

    auto* position = number(entry.position, Fonts::sans(14, 700), &VorlenTheme::textMuted);
    position->setObjectName(QStringLiteral("leaderboard.row.position"));
    // The fixed width lines the positions up across rows whatever their digit count.
    position->setFixedWidth(26);
    position->setAlignment(Qt::AlignCenter);
    row->addWidget(position);
    row->addSpacing(8);

    // The same fallback as the podium, so a player reads the same in both.
    const QString name = LeaderPodium::nameOf(entry);
    const VorlenTheme& theme = VorlenTheme::of(this);
    // The initial comes from the shown name, so an empty name gets the fallback's initial.
    _avatar =
        new PlayerAvatarWidget({entry.avatarUrl, PlayerAvatar::initialOf(name, AppText::current()),
                                32, theme.surfaceHigh, 1.2});
    row->addWidget(_avatar);
    row->addSpacing(10);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* line = new QHBoxLayout;
    line->setSpacing(5);
    _name->setFont(Fonts::sans(14, 600));
    _name->setText(name);
    // With no stretch on the name and the stretch after the badges, the badges follow the name and
    // the room left goes to the line's end.
    line->addWidget(_name, 0);
    const HonorBadgeSpec honor = playerHonorBadge(honors, entry.playerId);
    if (HonorBadge::visible(honor)) line->addWidget(new HonorBadgeWidget(honor));
    // An absent or unplaced rank leaves _rank null.
    if (entry.rank && entry.rank->placed) {
        _rank = new RankBadgeWidget({entry.rank, 11, false, false});
        line->addWidget(_rank);
    }
    line->addStretch(1);
    column->addLayout(line);
    _statistics->setFont(Fonts::sans(11.5));
    _statistics->setColor(&VorlenTheme::textMuted);
    _statistics->setText(tr2(u"%1 parties · %2 victoires", u"%1 مباراة · %2 فوز")
                             .arg(entry.matches)
                             .arg(entry.wins));
    column->addWidget(_statistics);
    // The column takes the spare width, pushing the rating to the row's end.
    row->addLayout(column, 1);

    auto* rating = number(entry.rating, Fonts::sans(15, 800), &VorlenTheme::gold);
    rating->setObjectName(QStringLiteral("leaderboard.row.rating"));
    row->addWidget(rating);
}

}  // namespace vorlen
