#pragma once

#include <vector>

#include "app/ui/kit/icons.h"
#include "app/ui/kit/screen.h"

namespace vorlen {

class InfoCard;
class SecondaryPage;

// One section of the rules: its icon, title and text in the current language.
struct RuleSection {
    Icon icon;
    QString title;
    QString body;
};

// The eight sections of the rules, in their order, in the current language.
std::vector<RuleSection> ruleSections();

// The rules of the game in eight short cards.
class RulesScreen final : public Screen {
    Q_OBJECT
public:
    explicit RulesScreen(const AppScope& scope, QWidget* parent = nullptr);

    SecondaryPage* page() const { return _page; }
    const std::vector<InfoCard*>& cards() const { return _cards; }

protected:
    void sync() override;

private:
    SecondaryPage* _page;
    std::vector<InfoCard*> _cards;
};

}  // namespace vorlen
