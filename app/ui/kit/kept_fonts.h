#pragma once

#include <QFont>

namespace vorlen {

// Qt's font cache drops every font engine no font object holds once the cache has grown, ten
// seconds at a time; the next text in that font loads the engine and draws its glyphs again, a
// frame of tens of milliseconds in the middle of play. The fonts made for painting are kept
// here, the most recently asked first, so the engines of those in use stay loaded. A font's
// engines belong to the thread that loaded them, so each thread keeps its own.
namespace KeptFonts {
// `font`, or the kept font equal to it, which shares its loaded engines.
QFont keep(const QFont& font);
inline constexpr int kCapacity = 64;
}  // namespace KeptFonts

}  // namespace vorlen
