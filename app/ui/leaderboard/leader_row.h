#pragma once

#include "app/net/social/player_records.h"
#include "app/ui/kit/panel.h"

namespace vorlen {

class ElidedLabel;
class HonorBoardSource;
class PlainLabel;
class PlayerAvatarWidget;
class RankBadgeWidget;

// One ranked player below the podium: position, avatar, name with the honour and rank badges,
// matches and wins, and the rating.
class LeaderRow : public Panel {
    Q_OBJECT
public:
    LeaderRow(const LeaderEntry& entry, const HonorBoardSource* honors, QWidget* parent = nullptr);

    const LeaderEntry& entry() const { return _entry; }
    ElidedLabel* name() const { return _name; }
    PlainLabel* statistics() const { return _statistics; }
    // Nothing when the rank is absent or not placed.
    RankBadgeWidget* rankBadge() const { return _rank; }
    PlayerAvatarWidget* avatar() const { return _avatar; }

private:
    LeaderEntry _entry;
    PlayerAvatarWidget* _avatar;
    ElidedLabel* _name;
    PlainLabel* _statistics;
    RankBadgeWidget* _rank = nullptr;
};

}  // namespace vorlen
