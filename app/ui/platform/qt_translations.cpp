/*
 * Keeps at most one Qt base translator installed, remembered across calls in function statics, and
 * swaps it when the language changes.
 */
#include "app/ui/platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace vorlen {

void useQtTranslations(const QLocale& locale) {
    static std::unique_ptr<QTranslator> installed;
    static QLocale::Language language = QLocale::AnyLanguage;
    // A call for the language already in use does nothing, but only while a catalogue is
    // installed: after a failed load the same language is tried again.
    if (installed && language == locale.language()) return;
    auto translator = std::make_unique<QTranslator>();
    // qtbase covers the widgets' texts; the path is where the distribution keeps Qt's catalogues.
    const bool loaded = translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The old translator is removed and freed before the new one goes in, even when the new load
    // failed, so a language without a catalogue falls back to English instead of keeping the
    // previous language.
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    language = locale.language();
    if (!loaded) return;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
}

}  // namespace vorlen
