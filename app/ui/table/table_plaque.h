#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

#include "app/ui/kit/icons.h"

class QPainter;

namespace vorlen {

struct TableView;
struct VorlenTheme;
class AppLocalizations;

// The team colour of a view seat: gold for the viewer's team, the secondary text colour for the
// other.
QColor teamColor(int viewSeat, const VorlenTheme& theme);

// The score plaque at the top of the table: both teams' scores around the contract, or the
// phase while dealing and bidding.
class MatchPlaque {
public:
    MatchPlaque(const TableView& view, std::optional<QString> contractHolder, QColor trim,
                const AppLocalizations& l10n);

    QSizeF size() const { return _size; }
    QString middleText() const { return _middle; }
    // Everything the plaque's look depends on but the palette.
    QString key() const;
    void paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme) const;

private:
    int _us;
    int _them;
    QString _middle;
    std::optional<QString> _holder;
    bool _contract;
    QColor _trim;
    QString _usLabel;
    QString _themLabel;
    bool _rtl;
    QSizeF _size;
    double _sideWidth = 0;
    double _middleWidth = 0;
};

// The circle in the middle of the felt.
void paintTrickWell(QPainter& painter, const QRectF& box);

// A round tool button of the table (leave, messages).
struct TableToolButton {
    Icon icon;
    QString label;
    bool danger = false;

    void paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
               bool pressed = false) const;
};

}  // namespace vorlen
