#pragma once

#include <QSize>
#include <QString>
#include <QTextLayout>

#include <memory>

class QFont;

namespace vorlen {

// Sizes of plain text, kept per font, text, width and flags for the thread that asks. A list's
// layouts ask every label its size again and again, at a few widths, and each label of a page
// often reads like the next; shaping a text is most of what laying one out costs, and a colour
// emoji in it is decoded from its font's picture at every shaping. A text of any length is kept:
// a message or news body of thousands of letters costs milliseconds a shaping, and a list of
// them asked at each width its layouts try held the window for a second.
namespace TextMeasures {

// The size of QFontMetrics(font).boundingRect(0, 0, width, 2000, flags, text).
QSize size(const QFont& font, const QString& text, int width, int flags);
// As QFontMetrics(font).horizontalAdvance(text).
int advance(const QFont& font, const QString& text);

// A text laid out in lines, broken between words (anywhere in a word too long for a line), one
// under the other and at least `pitch` apart: a taller line (of a fallback font) takes its own
// height, its extra room shared above and below its glyphs.
struct Lines {
    QTextLayout layout;
    qreal height = 0;  // every line's room
    qreal widest = 0;  // the widest line's natural width
};
// `text` laid out in `font` in lines `width` wide, aligned by `alignment` in `direction`.
std::shared_ptr<const Lines> lines(const QFont& font, const QString& text, int width, qreal pitch,
                                   Qt::Alignment alignment, Qt::LayoutDirection direction);
// The widest line's width and the height of those lines, rounded up: kept longer than the lines
// themselves, which hold every glyph.
QSize linesSize(const QFont& font, const QString& text, int width, qreal pitch,
                Qt::Alignment alignment, Qt::LayoutDirection direction);

// How many times this thread has shaped a text to measure it or lay it out: what the keeping
// saves shows here.
qint64 shaped();

// What is kept is counted by its letters, in pieces of kCostLetters (a shorter text costs one):
// sizes up to kKeptSizes pieces' worth, each holding its text, and laid-out lines, which hold
// every glyph besides, up to kKeptLines pieces' worth. A text shown is held by its widget too.
inline constexpr qsizetype kCostLetters = 1024;
inline constexpr int kKeptSizes = 4096;
inline constexpr int kKeptLines = 512;

}  // namespace TextMeasures

}  // namespace vorlen
