/*
 * Maps server codes to French and Arabic texts for the online page. Two constant tables, fatal
 * errors and notices, are scanned by lookUp. When no code matches, it falls back to a generic text
 * of the table being searched. Small helpers give the player word, a name-or-player choice and a
 * length cap for chat lines from the network.
 */
#include "app/ui/online/online_texts.h"

#include <array>

#include "app/l10n/app_localizations.h"

namespace vorlen::OnlineTexts {
namespace {

// One table row: the code the server's string is compared with, and the two texts tr2 chooses
// between.
struct CodeText {
    const char* code;
    const char16_t* french;
    const char16_t* arabic;
};

// Shared by both tables, so "play_limit" reads the same whether it arrives as a fatal error or as
// a notice.
const char16_t* const kPlayLimitFr =
    u"Vos parties du jour sont épuisées — elles reviennent demain. Le jeu contre l'IA reste "
    u"illimité.";
const char16_t* const kPlayLimitAr = u"انتهت لعباتُك اليوم — تعود غدًا. والعبُ مع الذكاء بلا حدود.";

constexpr std::array kErrors{
    CodeText{"server_full", u"Serveurs saturés — réessayez dans un instant.",
             u"الخوادم ممتلئة الآن — حاول بعد قليل."},
    CodeText{"spectate_unavailable", u"Cette partie est terminée ou n'est plus visible.",
             u"انتهت هذه المباراة أو لم تعد متاحة للمشاهدة."},
    CodeText{"spectate_seated", u"Vous êtes à une table — quittez-la avant de regarder.",
             u"أنت على طاولةٍ الآن — غادرها ثم شاهد."},
    CodeText{"join_failed", u"Impossible de rejoindre — vérifiez le code.",
             u"تعذّر الانضمام — تحقّق من الرمز."},
    CodeText{"no_seat", u"Aucune place libre à cette table.", u"لا مقعد متاح على هذه الطاولة."},
    CodeText{"unauthorized", u"Session expirée — reconnectez-vous.",
             u"انتهت الجلسة — سجّل الدخول من جديد."},
    CodeText{"connection", u"Connexion au serveur perdue.", u"انقطع الاتصال بالخادم."},
    CodeText{"play_limit", kPlayLimitFr, kPlayLimitAr},
};

// gift_unknownGift and vipgift_unknownGift are separate codes carrying the same text.
constexpr std::array kNotices{
    CodeText{"invite_offline",
             u"Votre ami est hors ligne et ne reçoit pas les notifications — il ne verra votre "
             u"invitation qu'en ouvrant le jeu.",
             u"صديقك غير متّصل ولا تصله الإشعارات — لن يعلم بدعوتك حتى يفتح اللعبة."},
    CodeText{"invite_notFriend", u"Ajoutez-le d'abord comme ami pour l'inviter.",
             u"أضِفه صديقًا أوّلًا لتدعوه."},
    CodeText{"invite_seatTaken", u"La place est prise — choisissez-en une autre.",
             u"المقعد شُغل — اختر غيره."},
    CodeText{"invite_started", u"La partie a commencé — plus d'invitation possible.",
             u"المباراة بدأت — لا يمكن دعوة أحدٍ الآن."},
    CodeText{"invite_notPrivate",
             u"Les invitations sont réservées aux tables privées — créez-en une puis invitez-le.",
             u"الدعوة للطاولة الخاصّة فقط — أنشئ واحدةً ثمّ ادعُه."},
    CodeText{"gift_insufficient", u"Vos diamants ne suffisent pas pour ce cadeau.",
             u"ماسك لا يكفي لهذه الهديّة."},
    CodeText{"gift_notOnTable", u"Il n'est plus à la table.", u"لم يعد على الطاولة."},
    CodeText{"gift_self", u"Vous ne pouvez pas vous offrir un cadeau.", u"لا تُهدي نفسك."},
    CodeText{"gift_unknownGift", u"Ce cadeau n'est plus disponible.", u"هذه الهديّة لم تعد متاحة."},
    CodeText{"vipgift_empty", u"Cadeaux VIP épuisés aujourd'hui — trois reviennent demain.",
             u"نفدت هدايا VIP اليوم — تعود ثلاثٌ غدًا."},
    CodeText{"vipgift_notVip", u"Ces cadeaux sont réservés aux membres VIP.",
             u"هذه الهدايا لمشتركي VIP."},
    CodeText{"vipgift_unknownGift", u"Ce cadeau n'est plus disponible.",
             u"هذه الهديّة لم تعد متاحة."},
    CodeText{"inviteReward", u"Votre ami vous a rejoint — une partie de plus aujourd'hui ! 🎉",
             u"صديقُك انضمّ — نلتَ لعبةً إضافيّةً اليوم! 🎉"},
    CodeText{"play_limit", kPlayLimitFr, kPlayLimitAr},
};

// Exact, case-sensitive comparison against each entry's Latin-1 code, and the first match wins.
// For example "no_seat" gets the no-seat text, while "No_Seat" falls through to the fallback.
template <size_t N>
QString lookUp(const AppLocalizations& l10n, const std::array<CodeText, N>& table,
               const QString& code, const CodeText& fallback) {
    for (const auto& entry : table) {
        if (code == QLatin1String(entry.code)) return tr2(l10n, entry.french, entry.arabic);
    }
    // An empty or unknown code ends here; the fallback's own code field is never read.
    return tr2(l10n, fallback.french, fallback.arabic);
}

}  // namespace

QString errorText(const AppLocalizations& l10n, const QString& code) {
    return lookUp(l10n, kErrors, code,
                  {"", u"Une erreur inattendue s'est produite.", u"حدث خطأ غير متوقّع."});
}

QString noticeText(const AppLocalizations& l10n, const QString& code) {
    return lookUp(l10n, kNotices, code,
                  {"", u"Action impossible — réessayez.", u"تعذّر تنفيذ ما طلبت — حاول مرّةً أخرى."});
}

QString player(const AppLocalizations& l10n) {
    return tr2(l10n, u"Joueur", u"لاعب");
}

QString nameOr(const AppLocalizations& l10n, const QString& name) {
    // Blank means empty or whitespace-only after trimming. A non-blank name is returned untrimmed,
    // so " ab " keeps its spaces.
    return name.trimmed().isEmpty() ? player(l10n) : name;
}

QString shownChat(const QString& text) {
    // Size counts UTF-16 code units, so a line of exactly 1000 units is returned whole.
    if (text.size() <= kShownChatChars) return text;
    // For a 1200-unit line the cut starts at 1000. If unit index 999 opens a surrogate pair, the
    // cut drops to 999 and the pair is left out whole.
    qsizetype cut = kShownChatChars;
    // Never split a surrogate pair.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    // The single ellipsis character makes a cut line at most 1001 units long.
    return text.left(cut) + QChar(0x2026);
}

}  // namespace vorlen::OnlineTexts
