/*
 * Builds the honour board's row widgets: the champion panel and the small tiles used on the home
 * section, and the head and entry pieces of a category on the full board. Each builder returns a
 * new widget with no parent, and the caller places it. The full board's pieces are BoxPiece
 * widgets, and each one paints its own slice of a single rounded box. A category head, its entries
 * and a closing last entry laid one under the other therefore read as one card. line and avatarOf
 * are shared by all the builders.
 */
#include "app/ui/competition/honor_rows.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/competition/tournament_parts.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/surface.h"
#include "app/ui/players/honor_badges.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

// One text line in the sans font at px and weight, coloured by a theme role; every name, label and
// score in this file is made by it.
ElidedLabel* line(const QString& text, qreal px, int weight, ThemeColor color) {
    auto* label = new ElidedLabel;
    label->setText(text);
    label->setFont(Fonts::sans(px, weight));
    label->setColor(color);
    return label;
}

// The initial is taken from the row's name under the current app language.
PlayerAvatarWidget* avatarOf(const HonorRow& row, double size, std::optional<QColor> ring,
                             double ringWidth) {
    auto* avatar = new PlayerAvatarWidget({row.avatarUrl,
                                           PlayerAvatar::initialOf(row.name, AppText::current()),
                                           size, ring, ringWidth});
    // Fixed to its own size hint so that no row layout stretches or squeezes the avatar.
    avatar->setFixedSize(avatar->sizeHint());
    return avatar;
}

constexpr int kOutside = 12;  // around a category's box, on the list
constexpr int kPadding = 14;  // inside the box, on each side

// One piece of a category's rounded box. The full board lists a category as its head and one
// item per entry, each made as it comes into view; each piece paints its part of the box, and
// the pieces, laid one under the other, make the whole box.
class BoxPiece final : public QWidget {
public:
    enum class Part { Head, Middle, Last };
    static constexpr qreal kRadius = 15;

    // The content sits inside the box's side inset plus its padding. Where pieces join, they get
    // only 4 px above or below. A head's top margin is 6 + 12 = 18, and a last piece's bottom
    // margin is 4 + 10 + 6 = 20, where 6 is the gap outside the box.
    explicit BoxPiece(Part part) : _part(part), _row(new QHBoxLayout(this)) {
        _row->setContentsMargins(kOutside + kPadding, part == Part::Head ? kOutside / 2 + 12 : 4,
                                 kOutside + kPadding,
                                 part == Part::Last ? 4 + 10 + kOutside / 2 : 4);
    }
    QHBoxLayout* row() const { return _row; }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Where the box goes on past the piece, it is drawn past the piece's edge and cut there.
        const qreal open = kRadius + 2;
        // For a Middle piece 40 px high, the box runs from y = -17 to 57, so its rounded corners
        // fall outside the widget and only the straight sides show. A Head starts 6 px down and a
        // Last ends 6 px up, and there the corners are seen.
        const QRectF box =
            QRectF(rect()).adjusted(kOutside, _part == Part::Head ? kOutside / 2 : -open, -kOutside,
                                    _part == Part::Last ? -kOutside / 2 : open);
        paintSurface(painter, box, kRadius, theme.surface, theme.outline, 1);
    }

private:
    Part _part;
    QHBoxLayout* _row;
};

}  // namespace

QWidget* honorCategoryHead(const HonorCategoryBoard& category) {
    // The head opens the box. It holds a badge with the category's title, and the category's label
    // takes the row's spare width.
    auto* head = new BoxPiece(BoxPiece::Part::Head);
    head->setObjectName(QStringLiteral("honor.category"));
    head->row()->setSpacing(8);
    head->row()->addWidget(new HonorBadgeWidget({category.title, 13, true}));
    head->row()->addWidget(line(category.label, 12.5, 700, &VorlenTheme::textSecondary), 1);
    return head;
}

// Rank 1 stands out whatever its place in the list.
QWidget* honorEntry(const HonorRow& entry, const QString& unit, const QColor& gold, bool last) {
    // Highlighting goes by rank and not by position, so every entry whose rank is 1 is highlighted
    // and no other entry is.
    const bool first = entry.rank == 1;
    // The caller must pass last only for the category's final entry; that piece is the only one
    // that closes the box at its bottom.
    auto* row = new BoxPiece(last ? BoxPiece::Part::Last : BoxPiece::Part::Middle);
    row->setObjectName(first ? QStringLiteral("honor.row.first") : QStringLiteral("honor.row"));
    QHBoxLayout* layout = row->row();
    layout->setSpacing(10);
    auto* rank = new PlainLabel(QString::number(entry.rank));
    rank->setFont(Fonts::sans(first ? 15 : 13, 900));
    rank->setColor(first ? ThemeColor(&VorlenTheme::goldLight)
                         : ThemeColor(&VorlenTheme::textMuted));
    rank->setAlignment(Qt::AlignCenter);
    // A fixed width keeps names lined up whether the rank has one digit or two.
    rank->setFixedWidth(22);
    layout->addWidget(rank);
    // The rank-1 entry gets a 38 px avatar with a 2 px gold ring; the others get 30 px with no
    // ring.
    layout->addWidget(first ? avatarOf(entry, 38, gold, 2) : avatarOf(entry, 30, std::nullopt, 1));
    layout->addWidget(
        line(entry.name, first ? 14.5 : 13, first ? 900 : 600, &VorlenTheme::textPrimary), 1);
    auto* score = new PlainLabel(honorScore(entry, unit));
    score->setFont(Fonts::sans(12.5, 700));
    score->setColor(first ? ThemeColor(&VorlenTheme::goldLight)
                          : ThemeColor(&VorlenTheme::textSecondary));
    layout->addWidget(score);
    return row;
}

// The value uses QString::number's default formatting and is followed by one space and the unit as
// given, e.g. 12 with "pts" gives "12 pts".
QString honorScore(const HonorRow& row, const QString& unit) {
    return QString::number(row.value) + u' ' + unit;
}

QWidget* honorChampion(const HonorCategoryBoard& category, const QColor& gold) {
    // entries.first() requires at least one entry; HonorBoardSection passes only categories that
    // come out of liveCategories.
    const HonorRow& entry = category.entries.first();
    auto* box = new Panel;
    box->setObjectName(QStringLiteral("honor.champion"));
    box->setRadius(14);
    box->setFill(ThemeColor(&VorlenTheme::gold, 0.10));
    box->setBorder(ThemeColor(&VorlenTheme::gold, 0.5), 1);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(avatarOf(entry, 56, gold, 2));
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    // The badge is aligned to the leading side, so it keeps its own width at the start of the line
    // in either direction.
    column->addWidget(new HonorBadgeWidget({category.title, 14, true}), 0, Qt::AlignLeading);
    ElidedLabel* name = line(entry.name, 16, 900, &VorlenTheme::textPrimary);
    name->setObjectName(QStringLiteral("honor.champion.name"));
    column->addWidget(name);
    column->addWidget(
        line(honorScore(entry, category.unit), 12.5, 400, &VorlenTheme::textSecondary));
    row->addLayout(column, 1);
    return box;
}

QWidget* honorTile(const HonorCategoryBoard& category) {
    // Like honorChampion, this reads the first entry and needs a category with at least one entry.
    const HonorRow& entry = category.entries.first();
    auto* tile = new Panel;
    tile->setObjectName(QStringLiteral("honor.tile"));
    tile->setRadius(13);
    tile->setFill(&VorlenTheme::surface);
    tile->setBorder(&VorlenTheme::outline, 1);
    // Kept equal to HonorStrip::kTileWidth, which is the width tileRect gives each tile.
    tile->setFixedWidth(132);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(9, 8, 9, 8);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    // The emoji label is added only when there is an emoji; otherwise the category label starts
    // the head row.
    if (!category.emoji().isEmpty()) {
        auto* emoji = new PlainLabel(category.emoji());
        emoji->setFont(Fonts::emoji(13));
        head->addWidget(emoji);
    }
    head->addWidget(line(category.label, 11.5, 700, &VorlenTheme::textSecondary), 1);
    column->addLayout(head);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(avatarOf(entry, 30, std::nullopt, 1.2));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(line(entry.name, 12.5, 800, &VorlenTheme::textPrimary));
    lines->addWidget(line(honorScore(entry, category.unit), 11, 400, &VorlenTheme::textMuted));
    row->addLayout(lines, 1);
    column->addLayout(row);
    // The stretch keeps the content at the top when the strip's fixed height makes the tile taller
    // than its content.
    column->addStretch(1);
    return tile;
}

}  // namespace vorlen
