#pragma once

#include <QByteArray>
#include <QColor>

namespace vorlen::server {

// Pictures of the seeded world, drawn when the server starts (shapes only: the server runs
// without a display and without fonts). PNG bytes.

// A player's portrait: a head and shoulders on a disc of `background`.
QByteArray seedPortrait(const QColor& background, const QColor& figure);

// The home banner of the daily cup: a trophy on a green felt with gold rays, 1200 x 500.
QByteArray cupBanner();

}  // namespace vorlen::server
