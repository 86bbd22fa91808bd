#pragma once

#include <QFont>

class QThreadPool;

namespace vorlen {

// The application's fonts: a Latin and an Arabic sans, a serif, colour emoji and the icon
// font, registered once at start from the assets folder (fontconfig finds the same families on
// a system that has them installed).
namespace Fonts {
void registerAll();
// The pool whose one thread paints text off the UI thread. Each thread loads the fonts it uses
// for itself, so such work all goes to the one thread that keeps them loaded.
QThreadPool& textThread();
// The text font at a pixel size and weight (400 regular … 900 black); Arabic and emoji fall
// back through the family list.
QFont sans(qreal px, int weight = 400);
QFont serif(qreal px, int weight = 400);
// A font for emoji-only text (reactions, gift and rank emoji, moment icons): the colour emoji
// font before any text font that carries monochrome emoji glyphs.
QFont emoji(qreal px);
QFont icons(qreal px);
// Letter spacing is only for Latin text: it breaks the joining of Arabic letters.
void setLetterSpacing(QFont& font, const QString& text, qreal px);
}  // namespace Fonts

}  // namespace vorlen
