/*
 * Returns the first table entry whose code matches exactly, in the current language. An unknown
 * code comes back as given.
 */
#include "app/net/error_texts.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

QString textOfCode(const QString& code, std::span<const CodeText> table) {
    for (const CodeText& entry : table) {
        if (code == QStringView(entry.code)) return tr2(entry.fr, entry.ar);
    }
    return code;
}

}  // namespace vorlen
