#pragma once

#include <QString>

#include <functional>

class QColor;
class QFont;
class QPainter;
class QRect;
class QWidget;

namespace vorlen {

// Paints `widget`'s text into `box` through the window's picture caches, kept under `key` (all
// the painting depends on but the box's size): a repaint neither shapes the text again nor
// decodes its colour emoji again. A box too large to keep is painted as it is.
void paintKeptText(const QWidget& widget, QPainter& painter, const QRect& box, const QString& key,
                   const std::function<void(QPainter&)>& paint);

// The key of a text painted in `font` and `ink`, with what else it depends on in `more`.
QString keptTextKey(const QString& text, const QFont& font, const QColor& ink, int more);

}  // namespace vorlen
