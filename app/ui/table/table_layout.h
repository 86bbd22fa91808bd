#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>

#include "app/ui/table/hand_fan_metrics.h"
#include "app/ui/table/table_config.h"
#include "app/ui/table/table_geometry.h"

namespace vorlen {

struct TableInputs;

// The round tool buttons (leave, messages) and the reaction button.
inline constexpr double kToolButtonSide = 40;
inline constexpr double kRoundButtonSide = 44;

// The size rules of the table that other screens share.
namespace TableMetrics {
// The seat's diameter: min(w / 6.5, 0.06 h) kept within 54..78.
double seatSize(double w, double h);
// The side of a suit chip of the bid bar: min(w / 10, 0.075 h) kept within 46..76.
double bidChipSide(double w, double h);
}  // namespace TableMetrics

// The element's box placed so that its own point `align` lies on the area's point `align`.
QRectF alignRect(const QRectF& area, QSizeF size, Alignment align);
// The area's point at `align`.
QPointF alignPoint(const QRectF& area, Alignment align);

// The layers of the table the layout places, one for each piece (makeTablePieces lists the pieces
// in the order they paint in).
enum class TableRow {
    felt,
    plaque,
    partnerFan,
    seat2,
    rightFan,
    seat1,
    leftFan,
    seat3,
    bidBubbles,
    trickWell,
    turnClock,
    trick,
    seat0,
    handFan,
    reactionButton,
    foujaButton,
    tableControls,
    leaveButton,
    foujaClaim,
    foujaFreeze,
    turnBar,
    turnCue,
    dealing,
    bidBar,
    resultPanel,
    giftFlight,
    count,  // not a row: how many there are, wherever one is added
};
inline constexpr int kTableRowCount = int(TableRow::count);

// Where one layer goes and whether it shows. Elements sized by their content are placed with
// place(); the others carry their box in `rect`.
struct Placement {
    bool shown = false;
    QRectF area;      // the box the element is aligned in
    Alignment align;  // the element's point that lies on the same point of `area`
    QRectF rect;      // the element's box when the layout knows its size

    QRectF place(QSizeF size) const { return alignRect(area, size, align); }
};

// The highest point the resting cards of `fan` reach, up from the fan box's bottom edge.
double handReach(const HandFanMetrics& fan);

// The seat element of a seat card: name plate, gap, disc, and the gift button where there is one.
struct SeatBox {
    static double plateHeight(double s) { return 0.6 * s; }
    static double buttonSide(double s) { return 0.46 * s; }
    static QSizeF size(double s, bool atBottom, bool hasButton);
};

// Every size derived from the table area and every layer's placement; a pure function of the
// inputs and the size.
struct TableLayout {
    QSizeF size;
    double handCardWidth = 0;      // b
    double opponentCardWidth = 0;  // d, also dealt and revealed cards
    double seatSize = 0;           // s
    double handFanHeight = 0;      // F
    double vipInset = 0;           // i
    double trickWellSize = 0;      // m
    double trickSide = 0;          // t
    double trickCardWidth = 0;
    double bidChipSide = 0;
    double turnBarBottom = 0;  // B, up from the bottom edge
    // The highest a resting eight-card hand reaches: the own seat stays above it.
    double handTop = 0;
    TableGeometry geometry;  // of the table inside the VIP inset, in its own coordinates
    std::array<Placement, kTableRowCount> rows;
    std::array<Placement, 4> bidBubbles;  // by view seat
    std::array<bool, 4> giftButtons{};    // by view seat

    const Placement& operator[](TableRow row) const { return rows[size_t(row)]; }
    // The seat row of a view seat.
    static TableRow seatRow(int viewSeat);
    // The face-down (or revealed) fan row of view seat 1, 2 or 3.
    static TableRow fanRow(int viewSeat);
};

TableLayout layoutTable(const TableInputs& inputs, QSizeF size);

// Whether view seat k shows a gift button: the own seat whenever gifts can be sent, another seat
// only when it can receive one.
bool seatHasGiftButton(const TableInputs& inputs, int viewSeat);
// The view seats that can receive a gift, in order: 1 to 3 (0 to 3 when spectating) with a
// player id; none without the id list.
std::vector<int> giftTargetSeats(const TableInputs& inputs);

}  // namespace vorlen
