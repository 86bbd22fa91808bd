#pragma once

#include "app/net/account/honors_board.h"
#include "app/ui/players/honor_badges.h"

namespace vorlen {

// What the honour badges read, taken from a copy of the weekly honours board (the session's).
class BoardHonors final : public HonorBoardSource {
public:
    explicit BoardHonors(HonorsBoard board = {}) : _board(std::move(board)) {}

    QStringList honorIdsOf(const QString& playerId) const override;
    std::optional<QString> categoryTitle(const QString& categoryId) const override;

private:
    HonorsBoard _board;
};

}  // namespace vorlen
