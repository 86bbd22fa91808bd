/*
 * Checks the quick-chat phrases: quickChatPhrasesFor gives eight id and text pairs in button order
 * for a given localisation, while quickChatText and quickChatPhrases follow the current AppText
 * language.
 */
#include <gtest/gtest.h>

#include "app/game/online/quick_chat.h"
#include "app/l10n/app_localizations.h"

namespace vorlen {
namespace {

TEST(QuickChatTest, EightPhrasesInButtonOrderInBothLanguages) {
    const QStringList ids{u"salam"_qs, u"nice"_qs,  u"bravo"_qs,  u"luck"_qs,
                          u"hurry"_qs, u"sorry"_qs, u"thanks"_qs, u"bye"_qs};
    const QStringList french{u"Salam aleikoum"_qs, u"Joli coup"_qs,        u"Bravo"_qs,
                             u"Bonne chance"_qs,   u"Un peu plus vite"_qs, u"Désolé"_qs,
                             u"Merci"_qs,          u"À bientôt"_qs};
    // The vowel marks are part of the texts.
    const QStringList arabic{u"سلامٌ عليكم"_qs, u"لعبةٌ جميلة"_qs, u"أحسنت"_qs, u"بالتوفيق"_qs,
                             u"أسرِع قليلًا"_qs, u"آسف"_qs,        u"شكرًا"_qs,  u"إلى اللقاء"_qs};
    // Both localisations must give the same ids in the same order, and only the texts differ.
    for (const auto& [l10n, texts] :
         {std::pair<std::shared_ptr<const AppLocalizations>, QStringList>{
              std::make_shared<AppLocalizationsFr>(), french},
          {std::make_shared<AppLocalizationsAr>(), arabic}}) {
        QStringList gotIds, gotTexts;
        for (const auto& [id, text] : quickChatPhrasesFor(*l10n)) {
            gotIds.append(id);
            gotTexts.append(text);
        }
        EXPECT_EQ(gotIds, ids);
        EXPECT_EQ(gotTexts, texts);
    }
}

TEST(QuickChatTest, TextFollowsTheCurrentLanguageAndKnowsOnlyTheEightIds) {
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    EXPECT_EQ(quickChatText(u"hurry"_qs), u"Un peu plus vite"_qs);
    EXPECT_EQ(quickChatPhrases().front().second, u"Salam aleikoum"_qs);
    // With no current localisation set, the texts come out in Arabic.
    AppText::setCurrent(nullptr);
    EXPECT_EQ(quickChatText(u"hurry"_qs), u"أسرِع قليلًا"_qs);
    // Ids must match exactly, so a capitalised or unknown id gives no text.
    for (const QString& id : {u"Bravo"_qs, QString(), u"hello"_qs})
        EXPECT_FALSE(quickChatText(id)) << id.toStdString();
}

}  // namespace
}  // namespace vorlen
