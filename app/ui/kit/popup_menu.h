#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

class Navigator;

// One choice of a popup menu: the value it answers with and its text.
struct MenuChoice {
    QString value;
    QString text;
    ThemeColor color{&VorlenTheme::textPrimary};
};

// A line of a popup menu: its text in the choice's colour, highlighted under the mouse or the
// keyboard focus.
class MenuLine : public QAbstractButton {
    Q_OBJECT
public:
    explicit MenuLine(MenuChoice choice, QWidget* parent = nullptr);
    const MenuChoice& choice() const { return _choice; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    MenuChoice _choice;
    bool _hovered = false;
};

// Shows a menu of `choices` (surface background) under `anchor` (a menu button, or the row
// long-pressed), or centred without one, and answers the chosen value; nothing when it was
// closed by a tap beside it or Escape. Screens open it from an IconButton, or from a
// ListRow's menuRequested() (right click, long press, Menu key).
QCoro::Task<std::optional<QString>> showMenu(Navigator& navigator, const QWidget* anchor,
                                             QList<MenuChoice> choices);

}  // namespace vorlen
