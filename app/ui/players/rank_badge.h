#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

#include "app/net/player_rank_view.h"
#include "app/ui/players/painted_badge.h"

class QPainter;

namespace vorlen {

class AppLocalizations;
struct VorlenTheme;

// The server's rank tier as a pill: emoji and, optionally, the tier title.
struct RankBadgeSpec {
    std::optional<PlayerRankView> rank;
    double size = 13;  // the emoji's font size; every other measure follows from it
    bool showLabel = true;
    bool showWhenUnplaced = false;
};

namespace RankBadge {

// The gradient pair of a server tier word; nothing for a word outside the table (neutral style).
std::optional<std::pair<QColor, QColor>> tierColors(const QString& tier, const VorlenTheme& theme);
// False when the badge draws nothing (no rank, or unplaced and not asked to show).
bool visible(const RankBadgeSpec& spec);
// The badge's size; empty when it is not visible.
QSizeF sizeOf(const RankBadgeSpec& spec);
void paint(QPainter& p, QPointF topLeft, const RankBadgeSpec& spec, const VorlenTheme& theme);
// The tooltip text (plain text); empty when the badge is not visible.
QString tooltip(const RankBadgeSpec& spec, const AppLocalizations& l10n);

}  // namespace RankBadge

class RankBadgeWidget : public BadgeWidget {
    Q_OBJECT
public:
    explicit RankBadgeWidget(RankBadgeSpec spec, QWidget* parent = nullptr);
    void setSpec(RankBadgeSpec spec);

protected:
    QSizeF badgeSize() const override { return RankBadge::sizeOf(_spec); }
    void paintBadge(QPainter& p, const VorlenTheme& theme) const override;
    QString tooltipText() const override;

private:
    RankBadgeSpec _spec;
};

}  // namespace vorlen
