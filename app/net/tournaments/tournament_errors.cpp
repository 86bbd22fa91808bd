/*
 * Maps the tournament code words of the back end to a French and an Arabic message, through the
 * shared textOfCode lookup over one constant table.
 */
#include "app/net/tournaments/tournament_errors.h"

#include "app/net/error_texts.h"

namespace vorlen {
namespace {

// Each row holds a code word, its French text and its Arabic text. A code with no row comes back
// unchanged, so a new server code shows raw until a row is added. The numbers in the trn_bad*
// texts restate limits that only the back end checks; nothing in the client enforces them.
constexpr CodeText kTournamentTexts[] = {
    {u"trn_closed", u"Un tournoi est en cours — les inscriptions rouvrent à sa fin.",
     u"بطولةٌ جاريةٌ الآن — التسجيل بعد نهايتها."},
    {u"trn_alreadyRegistered", u"Vous êtes déjà inscrit.", u"أنت مسجَّلٌ أصلًا."},
    {u"trn_notRegistered", u"Vous n'êtes pas inscrit à ce tournoi.", u"لستَ مسجَّلًا في هذه البطولة."},
    {u"trn_full", u"Complet — un prochain tournoi ouvrira bientôt.",
     u"اكتمل العدد — بطولةٌ قادمةٌ تفتح قريبًا."},
    {u"trn_insufficient", u"Vos diamants ne couvrent pas la mise d'entrée.",
     u"ماسُك لا يكفي لرسم الدخول."},
    {u"trn_notFriends", u"Le partenariat est réservé aux amis — ajoutez-le d'abord.",
     u"الشراكة بين الأصدقاء — أضفه صديقًا أوّلًا."},
    {u"trn_pairTaken", u"L'un de vous a déjà un partenaire ou une invitation en cours.",
     u"لأحدكما شريكٌ أو دعوةٌ قائمة."},
    {u"trn_noInvite", u"Aucune invitation de partenariat en cours.", u"لا دعوةَ شراكةٍ قائمة."},
    {u"trn_badRequest", u"Demande invalide.", u"طلبٌ غير صالح."},
    {u"trn_hasActiveEvent",
     u"Vous avez déjà un tournoi en cours — terminez-le ou annulez-le d'abord.",
     u"لك مسابقةٌ قائمة — أكملها أو ألغِها أوّلًا."},
    {u"trn_badTitle", u"Le nom doit faire de 3 à 30 caractères.", u"الاسم من 3 إلى 30 حرفًا."},
    {u"trn_badFee", u"La mise d'entrée va de 10 à 500 diamants.",
     u"رسم الدخول من 10 إلى 500 ماسة."},
    {u"trn_badTeams", u"Taille : 8 ou 16 équipes.", u"الحجم: 8 أو 16 فريقًا."},
    {u"trn_badTime", u"La date doit être entre 10 minutes et 7 jours à partir de maintenant.",
     u"الموعد بين 10 دقائق و7 أيّام من الآن."},
};

}  // namespace

QString tournamentErrorText(const QString& code) {
    return textOfCode(code, kTournamentTexts);
}

}  // namespace vorlen
