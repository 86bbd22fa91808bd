/*
 * Picks the text for a change whose outcome is unknown from a table, by what the change touched
 * and whether reading it back worked, and gives both languages to tr2. It also turns a stored
 * failure into the server's refusal when it holds one. Unknown outcomes are left to outcomeUnknown
 * and are never rethrown.
 */
#include "app/ui/kit/unconfirmed_change.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

QString unconfirmedChangeText(ChangeTouched touched, bool checked) {
    struct Text {
        const char16_t* french;
        const char16_t* arabic;
    };
    // In the order of ChangeTouched: read back, then not read.
    static constexpr Text texts[][2] = {
        {{u"L'action n'a pas pu être confirmée — la liste est à jour",
          u"تعذّر تأكيد العملية — القائمة الآن محدَّثة"},
         {u"L'action n'a pas pu être confirmée — la liste n'a pas pu être vérifiée",
          u"تعذّر تأكيد العملية — وتعذّر التحقّق من القائمة"}},
        {{u"La modification n'a pas pu être confirmée — votre profil est à jour",
          u"تعذّر تأكيد التعديل — ملفّك الآن محدَّث"},
         {u"La modification n'a pas pu être confirmée — votre profil n'a pas pu être vérifié",
          u"تعذّر تأكيد التعديل — وتعذّر التحقّق من ملفّك"}},
        {{u"L'action n'a pas pu être confirmée — sa fiche est à jour",
          u"تعذّر تأكيد العملية — بطاقته الآن محدَّثة"},
         {u"L'action n'a pas pu être confirmée — sa fiche n'a pas pu être vérifiée",
          u"تعذّر تأكيد العملية — وتعذّر التحقّق من بطاقته"}},
        {{u"Le blocage n'a pas pu être confirmé — réessayez", u"تعذّر تأكيد الحظر — حاول ثانيةً"},
         {u"Le blocage n'a pas pu être confirmé — réessayez", u"تعذّر تأكيد الحظر — حاول ثانيةً"}},
        {{u"Le signalement n'a pas pu être confirmé — il est peut-être arrivé",
          u"تعذّر تأكيد البلاغ — ربّما وصل"},
         {u"Le signalement n'a pas pu être confirmé — il est peut-être arrivé",
          u"تعذّر تأكيد البلاغ — ربّما وصل"}},
    };
    // The row is the enumerator's value, so the rows must stay in ChangeTouched's order; column 0
    // is read back and column 1 is not read. For example, profile with checked false gives
    // texts[1][1]. The block and report rows repeat one text in both columns.
    const Text& text = texts[static_cast<int>(touched)][checked ? 0 : 1];
    return tr2(text.french, text.arabic);
}

std::optional<ApiException> refusalOf(const std::exception_ptr& failure) {
    // A null pointer, which stands for a success, or an unknown outcome returns nothing before any
    // rethrow.
    if (!failure || outcomeUnknown(failure)) return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        // Only an ApiException is returned, as a copy; any other exception falls through to
        // nullopt.
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace vorlen
