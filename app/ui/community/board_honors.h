#pragma once

#include "app/net/account/honors_board.h"
#include "app/ui/players/honor_badges.h"

namespace vorlen {

// The session's weekly honours board as the honour badges read it.
class BoardHonors final : public HonorBoardSource {
public:
    explicit BoardHonors(const HonorsBoard& board) : _board(board) {}

    QStringList honorIdsOf(const QString& playerId) const override {
        return _board.titles.value(playerId);
    }
    std::optional<QString> categoryTitle(const QString& categoryId) const override {
        const auto category = _board.categoryById(categoryId);
        if (!category) return std::nullopt;
        return category->title;
    }

private:
    const HonorsBoard& _board;
};

}  // namespace vorlen
