#pragma once

#include <QLocale>

namespace vorlen {

// Puts Qt's own texts (file dialogs, standard buttons, sizes) into the language of `locale`,
// from the catalogues of the system's Qt. Replaces the catalogue of an earlier language; without
// a catalogue for the language Qt keeps its English texts.
void useQtTranslations(const QLocale& locale);

}  // namespace vorlen
