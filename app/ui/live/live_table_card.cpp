/*
 * A button card built once in the constructor from a LiveTableView: a status line with an optional
 * tournament mark and the watcher count, two team boxes each holding two player rows and a score,
 * and a watch action line. playerRow finds each seat through playerAt and nameAt and records the
 * seat's name label and VIP flag in four-slot arrays that the accessors read. The children are
 * made transparent to the mouse so the button gets the clicks, and paintEvent draws the card's
 * fill, its border, gold for a tournament, press and hover tints and the focus ring.
 */
#include "app/ui/live/live_table_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/paint.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

PlainLabel* label(const QString& value, const QFont& font, ThemeColor color) {
    auto* label = new PlainLabel(value);
    label->setFont(font);
    label->setColor(color);
    return label;
}

// An icon and a short text side by side.
QHBoxLayout* mark(Icon icon, int iconSize, ThemeColor iconColor, PlainLabel* label) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new IconGlyph(icon, iconSize, iconColor));
    row->addWidget(label);
    return row;
}

}  // namespace

LiveTableCard::LiveTableCard(LiveTableView table, QWidget* parent)
    : QAbstractButton(parent), _table(std::move(table)) {
    setObjectName(QStringLiteral("liveTables.card"));
    // Labels inside a button would otherwise take the button's text colour, not their own.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // As wide as the list: a button would otherwise never be narrower than its longest names.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The accessible name is the same text as the visible action.
    setAccessibleName(tr2(u"Regarder la partie", u"شاهد المباراة"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);

    auto* status = new QHBoxLayout;
    if (_table.tournament) {
        auto* badge =
            label(tr2(u"Tournoi", u"بطولة"), Fonts::sans(12, 800), &VorlenTheme::goldLight);
        badge->setObjectName(QStringLiteral("liveTables.card.tournament"));
        status->addLayout(mark(Icon::emojiEvents, 18, &VorlenTheme::goldLight, badge));
    }
    status->addStretch(1);
    auto* watchers =
        label(QString::number(_table.watchers), Fonts::sans(12.5), &VorlenTheme::textSecondary);
    watchers->setObjectName(QStringLiteral("liveTables.card.watchers"));
    // The count's digits keep their order in an Arabic layout.
    watchers->setLayoutDirection(Qt::LeftToRight);
    status->addLayout(mark(Icon::visibility, 16, &VorlenTheme::textMuted, watchers));
    column->addLayout(status);

    auto* teams = new QHBoxLayout;
    teams->setSpacing(10);
    // Seats 0 and 2 form the team scored as usScore, seats 1 and 3 the one scored as themScore.
    teams->addWidget(team(0, 2, _table.usScore), 1);
    auto* versus = label(tr2(u"contre", u"ضد"), Fonts::sans(12), &VorlenTheme::textMuted);
    versus->setObjectName(QStringLiteral("liveTables.card.versus"));
    teams->addWidget(versus);
    teams->addWidget(team(1, 3, _table.themScore), 1);
    column->addLayout(teams);

    auto* action = mark(Icon::playCircle, 18, &VorlenTheme::goldLight,
                        label(tr2(u"Regarder la partie", u"شاهد المباراة"), Fonts::sans(13, 800),
                              &VorlenTheme::goldLight));
    action->addStretch(1);
    column->addLayout(action);

    // The card takes every click; what it holds only shows.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

std::optional<LiveTablePlayer> LiveTableCard::playerAt(int seat) const {
    for (const LiveTablePlayer& player : _table.players) {
        // The first player with the seat wins; later entries with the same seat are ignored.
        if (player.seat == seat) return player;
    }
    return std::nullopt;
}

QString LiveTableCard::nameAt(int seat) const {
    const auto player = playerAt(seat);
    // A computer player is never named on the list, whatever name the server sends for it.
    if (player && !player->ai && !player->name.isEmpty()) return player->name;
    return tr2(u"Joueur", u"لاعب");
}

QWidget* LiveTableCard::playerRow(int seat) {
    const auto player = playerAt(seat);
    const QString name = nameAt(seat);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // An empty seat gets an empty avatar and the fallback name's initial.
    line->addWidget(new PlayerAvatarWidget({player ? player->avatar : QString(),
                                            PlayerAvatar::initialOf(name, AppText::current()), 22,
                                            std::nullopt, 1.2}));
    auto* label = new ElidedLabel;
    label->setFont(Fonts::sans(12.5));
    label->setColor(&VorlenTheme::textSecondary);
    label->setText(name);
    // The seat indexes four-slot arrays, so it must be 0 to 3; team() is called with seats 0 to 3
    // only.
    _names[seat] = label;
    line->addWidget(label);
    // False for an empty seat.
    _vip[seat] = player && player->vip;
    if (_vip[seat])
        line->addWidget(new IconGlyph(Icon::workspacePremium, 13, &VorlenTheme::goldLight));
    // The VIP mark follows the name; the room left stays at the row's end.
    line->addStretch(1);
    return row;
}

QWidget* LiveTableCard::team(int first, int second, qint64 score) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("liveTables.card.team"));
    // The two teams share the width equally, whatever the length of their names.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(playerRow(first));
    column->addWidget(playerRow(second));
    column->addWidget(label(tr2(u"%1 points", u"%1 نقطة").arg(score), Fonts::sans(13, 800),
                            &VorlenTheme::textPrimary));
    return box;
}

void LiveTableCard::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal border = _table.tournament ? 1.4 : 1;
    // Inset by half the pen so the stroke stays inside the widget: a 1.4 border moves each side in
    // by 0.7.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, theme.surfaceHigh);
    fill.setColorAt(1, theme.surface);
    p.setBrush(fill);
    p.setPen(QPen(_table.tournament ? theme.gold : theme.outline, border));
    p.drawPath(roundedRect(box, kRadius));
    // A tint over the fill: 0.08 while pressed, 0.04 while only hovered.
    if (isDown() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(theme.textPrimary, isDown() ? 0.08 : 0.04));
        p.drawPath(roundedRect(box, kRadius));
    }
    if (showsFocusRing(this)) paintFocusRing(p, box, kRadius, theme);
}

}  // namespace vorlen
