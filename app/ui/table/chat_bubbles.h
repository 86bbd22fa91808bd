#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

#include "app/ui/paint/piece_paint.h"

class QPainter;

namespace vorlen {

struct VorlenTheme;

// How long ago a seat bubble entered, keyed by its text: showing the same text again keeps the
// running entry, a different text restarts it.
class BubbleEntry {
public:
    void show(const QString& text, qint64 nowMs);
    void clear() { _text.reset(); }
    const std::optional<QString>& text() const { return _text; }
    qint64 elapsedMs(qint64 nowMs) const { return nowMs - _since; }

    static constexpr qint64 kEntryMs = 220;
    // The entry scale about the bubble's centre: 0.6 to 1.0 over 220 ms, easing out with a slight
    // overshoot.
    static double entryScale(qint64 elapsedMs);

private:
    std::optional<QString> _text;
    qint64 _since = 0;
};

// A chat line over a seat: white rounded box, soft shadow, at most two centred lines.
class ChatBubble {
public:
    static constexpr double kMaxWidth = 118;
    static constexpr qsizetype kMaxShown = 240;  // characters laid out at most
    explicit ChatBubble(QString text);
    QSizeF size() const { return _size; }
    // Paints the bubble into `box` (its size()), scaled about the centre by `scale`.
    void paint(QPainter& p, const QRectF& box, double scale = 1.0) const;

private:
    QString _text;
    QSizeF _size;
    mutable PiecePaint::Snapshot _snapshot;
};

// An emoji over a seat (a reaction or a received gift): a white circle with the same shadow.
class ReactionBubble {
public:
    explicit ReactionBubble(QString emoji);
    QSizeF size() const { return _size; }
    void paint(QPainter& p, const QRectF& box, double scale = 1.0) const;

private:
    QString _emoji;
    QSizeF _size;
    mutable PiecePaint::Snapshot _snapshot;
};

// The row of eight reaction emojis that the table's reaction button opens.
class ReactionPicker {
public:
    static const std::array<QString, 8>& emojis();

    ReactionPicker();
    QSizeF size() const { return _size; }
    // Places the picker with its top-left corner at `topLeft`.
    void layout(QPointF topLeft);
    QRectF rect() const { return QRectF(_topLeft, _size); }
    QRectF itemRect(int index) const;
    // `pressed` is the index under a held pointer, drawn with a ripple.
    void paint(QPainter& p, const VorlenTheme& theme, std::optional<int> pressed = {}) const;
    // The index of the emoji under `point`.
    std::optional<int> indexAt(QPointF point) const;
    // The emoji under `point`, as handed to the picker's onPick.
    std::optional<QString> emojiAt(QPointF point) const;

private:
    QPointF _topLeft;
    QSizeF _size;
};

}  // namespace vorlen
