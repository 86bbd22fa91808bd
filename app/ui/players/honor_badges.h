#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "app/ui/players/painted_badge.h"

class QPainter;

namespace vorlen {

struct VorlenTheme;

// An honour title as a gold pill: the title's first word (its emoji) and, optionally, the rest.
struct HonorBadgeSpec {
    std::optional<QString> categoryTitle;  // the category's whole title; absent = no category
    double size = 12;
    bool showTitle = false;
};

namespace HonorBadge {
// The emoji of a title: its text before the first blank (all of it without one).
QString emojiOf(const QString& title);
// The words of a title after its first blank (all of it without one).
QString textOf(const QString& title);
bool visible(const HonorBadgeSpec& spec);
QSizeF sizeOf(const HonorBadgeSpec& spec);
void paint(QPainter& p, QPointF topLeft, const HonorBadgeSpec& spec, const VorlenTheme& theme);
}  // namespace HonorBadge

// What the honour badges read of the session's weekly honours board.
class HonorBoardSource {
public:
    virtual ~HonorBoardSource() = default;
    // The player's honour ids this week, in the order sent; empty when none.
    virtual QStringList honorIdsOf(const QString& playerId) const = 0;
    // The title of the first category with that id; nothing when the board has none.
    virtual std::optional<QString> categoryTitle(const QString& categoryId) const = 0;
};

class HonorBadgeWidget : public BadgeWidget {
    Q_OBJECT
public:
    explicit HonorBadgeWidget(HonorBadgeSpec spec, QWidget* parent = nullptr);
    const HonorBadgeSpec& spec() const { return _spec; }

protected:
    QSizeF badgeSize() const override { return HonorBadge::sizeOf(_spec); }
    void paintBadge(QPainter& p, const VorlenTheme& theme) const override;
    QString tooltipText() const override;

private:
    HonorBadgeSpec _spec;
};

// A player's top honour, small and without its words (nothing without a board or an honour).
HonorBadgeSpec playerHonorBadge(const HonorBoardSource* board, const QString& playerId);

// All honours of a player, one titled badge per honour id, wrapped in centred lines 6 apart.
class AllHonorBadges : public QWidget {
    Q_OBJECT
public:
    AllHonorBadges(const HonorBoardSource* board, const QString& playerId,
                   QWidget* parent = nullptr);
    // The badges in honour order; an id the board lacks gives an empty badge.
    const std::vector<HonorBadgeSpec>& badges() const { return _badges; }
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QRectF> place(double width) const;
    std::vector<HonorBadgeSpec> _badges;
};

}  // namespace vorlen
