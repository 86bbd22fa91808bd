/*
 * Maps the back end's error code words to French and Arabic texts. Each table row pairs a code
 * with one text per language. Each public function hands textOfCode its own table, which then
 * picks the language, so a code is recognised only by the function whose table lists it.
 */
#include "app/net/social/social_errors.h"

#include "app/net/error_texts.h"

namespace vorlen {
namespace {

// Direct-message codes and block codes share this table, so messageErrorText covers both the chat
// screen and the blocked-players screen.
constexpr CodeText kMessageTexts[] = {
    {u"message_notFriend", u"Les messages sont réservés aux amis — ajoutez-le d'abord.",
     u"الرسائل بين الأصدقاء — أضفه صديقًا أوّلًا."},
    {u"message_blocked", u"Impossible d'écrire à ce joueur.", u"لا يمكن مراسلة هذا اللاعب."},
    {u"message_empty", u"Écrivez d'abord un message.", u"اكتب رسالةً أوّلًا."},
    {u"block_notFound", u"Joueur introuvable.", u"اللاعب غير موجود."},
    {u"block_self", u"Vous ne pouvez pas vous bloquer vous-même.", u"لا تحظر نفسك."},
};

// Codes for friend requests sent by tag and for answering or ending a friendship.
constexpr CodeText kFriendTexts[] = {
    {u"friend_invalidTag",
     u"Code invalide — 6 caractères, tels qu'ils apparaissent sur le profil de votre ami.",
     u"الرمز غير صحيح — ٦ خانات كما تظهر في ملفّ صاحبك."},
    {u"friend_notFound", u"Aucun joueur avec ce code. Vérifiez-le.",
     u"لا لاعب بهذا الرمز. تأكّد منه."},
    {u"friend_self", u"C'est votre propre code.", u"هذا رمزك أنت."},
    {u"friend_already", u"Une demande ou une amitié existe déjà entre vous.",
     u"بينكما طلبٌ أو صداقةٌ بالفعل."},
    {u"friend_noRequest", u"Aucune demande de ce joueur n'attend votre réponse.",
     u"لا طلبَ ينتظر ردَّك من هذا اللاعب."},
    {u"friend_notFriend", u"Vous n'avez aucun lien avec ce joueur.", u"لا علاقة بينكما أصلًا."},
};

// Codes from the avatar upload: a file too large, of the wrong type, or empty.
constexpr CodeText kAvatarTexts[] = {
    {u"avatar_tooLarge", u"Image trop lourde. Choisissez-en une plus petite.",
     u"الصورة كبيرة. اختر واحدةً أصغر."},
    {u"avatar_badType", u"Ce n'est pas une image. Choisissez un fichier JPG ou PNG.",
     u"هذا ليس ملفَّ صورة. اختر صورةً (JPG أو PNG)."},
    {u"avatar_empty", u"Le fichier est vide.", u"الملفّ فارغ."},
};

}  // namespace

QString messageErrorText(const QString& code) {
    return textOfCode(code, kMessageTexts);
}

// friend_notFound and block_notFound are separate codes in separate tables, so each must be looked
// up through its own function.
QString friendErrorText(const QString& code) {
    return textOfCode(code, kFriendTexts);
}

// An avatar code passed to messageErrorText or friendErrorText is not found there, because each
// function searches only its own table.
QString avatarErrorText(const QString& code) {
    return textOfCode(code, kAvatarTexts);
}

}  // namespace vorlen
