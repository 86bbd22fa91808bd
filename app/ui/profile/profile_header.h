#pragma once

#include <QString>

#include <optional>

#include "app/ui/kit/panel.h"

class QVBoxLayout;

namespace vorlen {

class DiamondsPill;
class LevelBlock;
class ElidedLabel;
class ProfileAvatar;
class StatPill;
class VipPill;
struct ProfileView;

// Who the player is: avatar, name, flag and city, tag, honours, VIP state, diamonds, the three
// headline numbers, rank progress and level.
class ProfileHeader : public Panel {
    Q_OBJECT
public:
    explicit ProfileHeader(QWidget* parent = nullptr);

    void show(const ProfileView& view);

    ProfileAvatar* avatar() const { return _avatar; }
    ElidedLabel* name() const { return _name; }
    // Hidden when neither a flag nor a city is known.
    ElidedLabel* location() const { return _location; }
    VipPill* vipPill() const { return _vip; }
    DiamondsPill* diamonds() const { return _diamonds; }
    StatPill* pill(int index) const { return _pills[index]; }
    LevelBlock* level() const { return _level; }
    // The rank block; nothing without statistics or a rank.
    QWidget* rankProgress() const { return _rank; }

private:
    // Puts `widget` in `slot` in place of what was there (nothing for none).
    static void replace(QWidget* slot, QWidget*& current, QWidget* widget);

    ProfileAvatar* _avatar;
    ElidedLabel* _name;
    ElidedLabel* _location;
    QWidget* _tagSlot;
    QWidget* _tag = nullptr;
    std::optional<QString> _shownTag;
    QWidget* _honorsSlot;
    QWidget* _honors = nullptr;
    std::optional<QString> _honorsOf;
    VipPill* _vip;
    DiamondsPill* _diamonds;
    StatPill* _pills[3];
    QWidget* _rankSlot;
    QWidget* _rank = nullptr;
    LevelBlock* _level;
};

}  // namespace vorlen
