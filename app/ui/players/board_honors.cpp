/*
 * Answers the badge lookups from the held board: a player's honour ids, empty for an unknown
 * player, and a category's title, none for an unknown category.
 */
#include "app/ui/players/board_honors.h"

namespace vorlen {

QStringList BoardHonors::honorIdsOf(const QString& playerId) const {
    return _board.titles.value(playerId);
}

std::optional<QString> BoardHonors::categoryTitle(const QString& categoryId) const {
    const auto category = _board.categoryById(categoryId);
    if (!category) return std::nullopt;
    return category->title;
}

}  // namespace vorlen
