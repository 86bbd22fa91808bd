#pragma once

#include <QList>

#include <functional>

#include "app/ui/home/home_nav.h"
#include "app/ui/kit/screen.h"
#include "app/ui/layout/app_layout.h"

class QGridLayout;
class QVBoxLayout;

namespace vorlen {

class CategoryCard;
class ContentStrip;
class HonorBoardSection;
class ListView;
class PlayCounter;
class PlayerBar;

// What the home screen's controls run; the root decides where each leads.
struct HomeActions {
    std::function<void()> onQuickPlay;
    std::function<void()> onPlayOnline;
    std::function<void()> onProfile;
    std::function<void()> onLeaderboard;
    std::function<void()> onStore;
    std::function<void()> onSettings;
    std::function<void()> onMissions;
    std::function<void()> onVip;
    std::function<void()> onTournaments;
    std::function<void()> onFriends;
    std::function<void()> onNotifications;
    std::function<void()> onLiveTables;
    std::function<void()> onAbout;
};

// The main screen: the player bar, six game-mode cards, the content strip and the honour
// board, with the navigation as a bottom bar (phone) or a rail at the leading edge. It owns no
// data: everything comes from the session and the settings at every sync.
class HomeScreen final : public Screen {
    Q_OBJECT
public:
    enum Card { QuickPlay, PlayOnline, Vip, Missions, Tournaments, LiveTables, kCardCount };

    HomeScreen(const AppScope& scope, HomeActions actions, QWidget* parent = nullptr);

    PlayerBar& playerBar() const { return *_bar; }
    CategoryCard& card(Card card) const { return *_cards[card]; }
    PlayCounter& playCounter() const { return *_counter; }
    HomeNav& nav() const { return *_nav; }
    ContentStrip& contentStrip() const { return *_strip; }
    HonorBoardSection& honorBoard() const { return *_honors; }
    AppSize layoutSize() const { return _size; }
    // Whether the strip and honour board stand in the desktop's side column.
    bool sideColumn() const;
    // What a navigation item does: 0 nothing, 1 leaderboard, 2 store, 3 friends, else about.
    void navTap(int index);

    static constexpr int kSideColumnWidth = 340;
    static constexpr int kMaxListWidth = 980;

protected:
    void sync() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void placeCards();

    HomeActions _actions;
    AppSize _size = AppSize::phone;
    bool _placed = false;
    HomeNav* _nav;
    PlayerBar* _bar;
    ListView* _main;
    ListView* _side;
    QWidget* _column;
    QWidget* _sideColumn;
    QGridLayout* _grid;
    QList<CategoryCard*> _cards;
    PlayCounter* _counter;
    ContentStrip* _strip;
    HonorBoardSection* _honors;
    QWidget* _vipMark;
};

}  // namespace vorlen
