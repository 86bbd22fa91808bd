#include "app/ui/kit/unconfirmed_change.h"

#include <QLoggingCategory>

#include "app/l10n/app_localizations.h"

namespace vorlen {

namespace {

Q_LOGGING_CATEGORY(changeLog, "vorlen.change")

}  // namespace

QString unconfirmedChangeText(ChangeTouched touched) {
    struct Text {
        const char16_t* french;
        const char16_t* arabic;
    };
    // In the order of ChangeTouched.
    static constexpr Text texts[] = {
        {u"L'action n'a pas pu être confirmée — la liste est à jour",
         u"تعذّر تأكيد العملية — القائمة الآن محدَّثة"},
        {u"La modification n'a pas pu être confirmée — votre profil est à jour",
         u"تعذّر تأكيد التعديل — ملفّك الآن محدَّث"},
        {u"L'action n'a pas pu être confirmée — sa fiche est à jour",
         u"تعذّر تأكيد العملية — بطاقته الآن محدَّثة"},
        {u"Le blocage n'a pas pu être confirmé — réessayez", u"تعذّر تأكيد الحظر — حاول ثانيةً"},
        {u"Le signalement n'a pas pu être confirmé — il est peut-être arrivé",
         u"تعذّر تأكيد البلاغ — ربّما وصل"},
    };
    const Text& text = texts[static_cast<int>(touched)];
    return tr2(text.french, text.arabic);
}

std::optional<ApiException> refusalOf(const std::exception_ptr& failure) {
    if (!failure || outcomeUnknown(failure)) return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

void logUnconfirmedChange(const char* operation, const std::exception_ptr& failure) {
    QString what;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
        what = QStringLiteral("unknown failure");
    }
    qCInfo(changeLog) << operation << "could not be confirmed:" << what << "- reading it back";
}

}  // namespace vorlen
