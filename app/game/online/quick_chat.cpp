/*
 * Turns a fixed table of quick-chat phrases into id and text pairs, or into one phrase's text. The
 * French or Arabic wording is picked through tr2. quickChatPhrasesFor walks the table in order
 * with a given localisation. The other two functions use AppText::current(), so their results
 * follow AppText::setCurrent.
 */
#include "app/game/online/quick_chat.h"

#include <array>

#include "app/l10n/app_localizations.h"

namespace vorlen {
namespace {

struct Phrase {
    QStringView id;
    QStringView fr;
    QStringView ar;
};

// The order of this array is the order of the returned pairs, and quickChatText returns the first
// entry whose id matches.
constexpr std::array<Phrase, 8> kPhrases{{
    {u"salam", u"Salam aleikoum", u"سلامٌ عليكم"},
    {u"nice", u"Joli coup", u"لعبةٌ جميلة"},
    {u"bravo", u"Bravo", u"أحسنت"},
    {u"luck", u"Bonne chance", u"بالتوفيق"},
    {u"hurry", u"Un peu plus vite", u"أسرِع قليلًا"},
    {u"sorry", u"Désolé", u"آسف"},
    {u"thanks", u"Merci", u"شكرًا"},
    {u"bye", u"À bientôt", u"إلى اللقاء"},
}};

}  // namespace

std::vector<std::pair<QString, QString>> quickChatPhrasesFor(const AppLocalizations& l10n) {
    std::vector<std::pair<QString, QString>> phrases;
    phrases.reserve(kPhrases.size());
    for (const Phrase& phrase : kPhrases)
        phrases.emplace_back(phrase.id.toString(), tr2(l10n, phrase.fr, phrase.ar));
    return phrases;
}

std::vector<std::pair<QString, QString>> quickChatPhrases() {
    return quickChatPhrasesFor(AppText::current());
}

std::optional<QString> quickChatText(const QString& id) {
    for (const Phrase& phrase : kPhrases)
        if (phrase.id == id) return tr2(phrase.fr, phrase.ar);
    return std::nullopt;
}

}  // namespace vorlen
