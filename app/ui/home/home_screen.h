#pragma once

#include <QList>

#include <functional>

#include "app/ui/home/home_entries.h"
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

// The main screen: the player bar, six game-mode cards, the content strip and the honour
// board, with the navigation as a bottom bar (phone) or a rail at the leading edge. It owns no
// data: everything comes from the session and the settings at every sync.
class HomeScreen final : public Screen {
    Q_OBJECT
public:
    HomeScreen(const AppScope& scope, OpenHomeEntry open, QWidget* parent = nullptr);

    PlayerBar& playerBar() const { return *_bar; }
    // The card of an entry placed on a card.
    CategoryCard& card(HomeEntry entry) const;
    PlayCounter& playCounter() const { return *_counter; }
    HomeNav& nav() const { return *_nav; }
    ContentStrip& contentStrip() const { return *_strip; }
    HonorBoardSection& honorBoard() const { return *_honors; }
    AppSize layoutSize() const { return _size; }
    // Whether the strip and honour board stand in the desktop's side column.
    bool sideColumn() const;

    static constexpr int kSideColumnWidth = 340;
    static constexpr int kMaxListWidth = 980;

protected:
    void sync() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void placeCards();

    OpenHomeEntry _open;
    // The entries of the cards and of the navigation items, in their order.
    QList<HomeEntry> _cardEntries;
    QList<HomeEntry> _navEntries;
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
