#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <vector>

#include "app/game/gift_visuals.h"

namespace vorlen {

struct VorlenTheme;

// The curved path of one gift across the table, in a box of the table's size.
struct GiftFlightGeometry {
    QPointF from;
    QPointF to;
    QPointF control;
    double distance = 0;

    // The seat anchors in alignment coordinates; the stands for a sender without a seat.
    static QPointF anchor(std::optional<int> viewSeat);
    static GiftFlightGeometry of(const GiftFlight& flight, QSizeF size);
    QPointF at(double t) const;
    QPointF velocityAt(double t) const;
    QPointF groundAt(double t) const;
};

// Everything one frame of a flight shows, as a pure function of the animation value t (0..1).
struct GiftFlightFrame {
    bool inFlight = true;
    double p = 0;  // along the path
    double s = 0;  // through the arrival
    QPointF position;
    QPointF velocity;
    double pictureScale = 1;
    double rotation = 0;  // radians
    double opacity = 0;
    double blur = 0;  // motion blur length; none at 0.4 or less
    QPointF blurDirection;
    double senderOpacity = 0;
    double recipientOpacity = 0;
    double recipientScale = 0.8;

    static GiftFlightFrame at(const GiftFlight& flight, const GiftFlightGeometry& geometry,
                              double t);
};

// The gift flight over the whole table: the gift rises from the sender's seat (or the stands),
// flies a curve with its trail, halo and shadow, and lands with a flash, a ring and a burst
// while two chips name the giver and the receiver. It restarts on a new flight id, takes no
// input and moves only while its animation runs: the table's frame ticker stops once it ends.
class GiftFlightLayer {
public:
    void setFlight(const std::optional<GiftFlight>& flight, qint64 nowMs);
    const std::optional<GiftFlight>& flight() const { return _flight; }
    // The animation value, 0..1.
    double t(qint64 nowMs) const;
    bool animating(qint64 nowMs) const;
    void paint(QPainter& painter, const QRectF& area, const VorlenTheme& theme, qint64 nowMs);
    // Where paint() draws at `nowMs` in `area`: what a frame of the flight repaints. Empty once
    // the flight has ended.
    QRectF bounds(const QRectF& area, qint64 nowMs) const;

private:
    // One effect drawn around the gift: a blurred disc or ellipse, a dot or a ring.
    struct Mark {
        enum Kind { soft, dot, ring } kind;
        QPointF at;
        double rx = 0;
        double ry = 0;
        double sigma = 0;  // the blur of a soft mark
        QColor color;
        double pen = 0;  // the stroke of a ring
        QRectF extent() const;
    };

    const QImage& picture(qreal dpr);
    // The picture's size at its largest, whether or not it has been made yet.
    QSizeF pictureSize() const;
    std::vector<Mark> marks(const GiftFlightFrame& frame, const GiftFlightGeometry& g,
                            double radius) const;
    static void paintMarks(QPainter& p, const std::vector<Mark>& marks);
    void paintPicture(QPainter& p, const GiftFlightFrame& frame, qreal dpr);
    // The box a name chip may take above or below its seat's anchor.
    static QRectF chipBox(QPointF anchor, QSizeF area, bool above);
    void paintChip(QPainter& p, const QRectF& box, const QString& text, double opacity,
                   double scale, const VorlenTheme& theme) const;

    std::optional<GiftFlight> _flight;
    qint64 _startMs = 0;
    QImage _picture;  // the gift at its largest size, made once per flight
    qreal _pictureDpr = 0;
};

}  // namespace vorlen
