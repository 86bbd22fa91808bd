#pragma once

#include <QString>

#include "card.h"

namespace vorlen {

// The SVG documents of the card pictures, all in a 100 x 140 view box: one per face and the
// back. The rank characters are not part of a face; the face view writes them.
QString cardFaceSvg(Card card);
QString cardBackSvg();

// The ink of a suit's pips and ranks: red for coeur and carreau, near-black otherwise.
QString cardInkSvg(Suit suit);

}  // namespace vorlen
