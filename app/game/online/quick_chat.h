#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vorlen {

class AppLocalizations;

// The eight fixed chat phrases, id then text, in the order of their buttons. Only the id travels
// over the socket; every client shows the text in its own language.
std::vector<std::pair<QString, QString>> quickChatPhrasesFor(const AppLocalizations& l10n);
// The phrases in the application's current language, built anew on every call.
std::vector<std::pair<QString, QString>> quickChatPhrases();
// The text of a phrase id in the current language; nothing for any other id (case counts).
std::optional<QString> quickChatText(const QString& id);

}  // namespace vorlen
