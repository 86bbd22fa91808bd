#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace vorlen {

// The VIP room's backdrop picture, darkened by a black veil of `darkness` (clamped to 0..1)
// so that every colour channel is scaled by 1 - darkness; the picture covers its box, centred,
// the excess cropped.
struct VipBackdrop {
    double darkness = 0;

    double opacity() const;
    void paint(QPainter& painter, const QRectF& box) const;
};

// The VIP room: its backdrop and the margin a VIP table keeps around itself.
class VipRoom {
public:
    static inline const QString kRoomAsset = QStringLiteral("assets/VIP/room_game_table.jpg");

    static VipBackdrop image(double darkness) { return VipBackdrop{darkness}; }
    // `child` placed over a box painted with image(0.45); the returned widget owns it.
    static QWidget* behind(QWidget* child);
    // side × 0.045, kept within 10..28 logical pixels.
    static double inset(double side);
};

}  // namespace vorlen
