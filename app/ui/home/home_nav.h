#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

#include "app/ui/kit/icons.h"
#include "app/ui/kit/motion.h"

class QBoxLayout;
class QFont;

namespace vorlen {

struct VorlenTheme;

// One entry of the home navigation: a glyph, a label and a count badge (0 shows none).
struct HomeBarItem {
    Icon icon;
    QString label;
    int badge = 0;
};

// The red pill of an unread count (badgeCount's text) at `height`: round at the least, else
// 8 wider than its text.
qreal countPillWidth(const QString& text, const QFont& font, qreal height);
// Paints that pill at `pill`, ringed `ring` wide in the surface colour so it stands off the icon.
void paintCountPill(QPainter& painter, const QRectF& pill, qreal radius, qreal ring,
                    const QString& text, const QFont& font, const VorlenTheme& theme);

// Paints an item's icon at `box` with its count badge over the icon's top corner at the end of
// the line, outside the icon and not clipped.
void paintBadgedIcon(QPainter& painter, const QRectF& box, const HomeBarItem& item,
                     const QColor& color, bool rightToLeft, const VorlenTheme& theme);

// A checkable button of the bar or the rail; "selected" is its checked state, which
// accessibility reports. The selection background fades in over the given time.
class HomeNavButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Bar, Rail, CompactRail };

    HomeNavButton(Look look, QWidget* parent = nullptr);
    void setItem(const HomeBarItem& item);
    const HomeBarItem& item() const { return _item; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBar(QPainter& painter, const VorlenTheme& theme, qreal shown);
    void paintRail(QPainter& painter, const VorlenTheme& theme, qreal shown);

    Look _look;
    HomeBarItem _item{};
    Animation _selection;
};

// The five items of the home navigation in a floating panel: a bar along the bottom (phone) or
// a rail at the leading edge (compact: icons only). A tap reports the item's index.
class HomeNav : public QWidget {
    Q_OBJECT
public:
    enum class Shape { BottomBar, CompactRail, Rail };

    static constexpr int kCompactRailWidth = 88;
    static constexpr int kRailWidth = 208;

    explicit HomeNav(QWidget* parent = nullptr);

    void setShape(Shape shape);
    Shape shape() const { return _shape; }
    void setItems(const QList<HomeBarItem>& items, int currentIndex);
    HomeNavButton* button(int index) const { return _buttons.value(index); }

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    Shape _shape = Shape::BottomBar;
    QList<HomeBarItem> _items;
    int _current = 0;
    QBoxLayout* _layout;
    QList<HomeNavButton*> _buttons;
};

}  // namespace vorlen
