#pragma once

#include <QSize>
#include <QString>

class QFont;

namespace vorlen {

// Sizes of plain text, kept per font, text, width and flags for the thread that asks. A list's
// layouts ask every label its size again and again, at a few widths, and each label of a page
// often reads like the next; shaping a text is most of what laying one out costs, and a colour
// emoji in it is decoded from its font's picture at every shaping.
namespace TextMeasures {

// The size of QFontMetrics(font).boundingRect(0, 0, width, 2000, flags, text).
QSize size(const QFont& font, const QString& text, int width, int flags);
// As QFontMetrics(font).horizontalAdvance(text).
int advance(const QFont& font, const QString& text);
// How many times this thread has shaped a text to measure it: what the keeping saves shows here.
qint64 shaped();

inline constexpr int kKept = 4096;
// A text longer than this is measured at each ask: it is rare, and comparing it costs.
inline constexpr qsizetype kLongestKept = 1024;

}  // namespace TextMeasures

}  // namespace vorlen
