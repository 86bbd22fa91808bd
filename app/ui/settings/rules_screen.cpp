/*
 * Shows the game's rules as a list of info cards on a secondary page. ruleSections builds the
 * eight sections afresh on each call and reads the current language through tr2. The constructor
 * uses only their icons to create one card per section. sync writes titles and bodies into those
 * cards by index, so both depend on the same count and order.
 */
#include "app/ui/settings/rules_screen.h"

#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/secondary_page.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/settings/info_card.h"

namespace vorlen {

// Returns a new vector each time, so the texts follow the language current at the call, while the
// icons and order never change.
std::vector<RuleSection> ruleSections() {
    // Each entry is icon, title and body; tr2 receives the French text first and the Arabic
    // second.
    return {
        {Icon::group, tr2(u"Les bases", u"الأساس"),
         tr2(u"Quatre joueurs, deux équipes (les sièges 0 et 2 contre 1 et 3). 32 cartes (du 7 à "
             u"l'As). Le jeu tourne dans le sens inverse des aiguilles d'une montre — le suivant "
             u"est à votre droite.",
             u"أربعة لاعبين، فريقان (المقعدان 0 و2 ضدّ 1 و3). 32 ورقة (من 7 إلى الآس). اتجاه "
             u"اللعب عكس عقارب الساعة — التالي هو من على يمينك.")},
        {Icon::style, tr2(u"La donne", u"التوزيع"),
         tr2(u"On distribue 3 puis 2, vient le tour de contrat, puis 3 dernières (8 par joueur). "
             u"Le joueur à la droite du donneur annonce et entame le premier, et devient donneur "
             u"de la manche suivante.",
             u"يوزَّع 3 ثم 2، ثم دور الضمانة، ثم 3 أخيرة (8 لكل لاعب). يمين الموزّع أوّل من يضمن "
             u"ويلعب، وهو موزّع الجولة القادمة.")},
        {Icon::campaign, tr2(u"Le contrat", u"الضمانة"),
         tr2(u"Un seul tour exactement (4 annonces). Le premier joueur ne peut pas passer. On ne "
             u"fait que monter — aucun nouveau tour après une enchère. La couleur annoncée "
             u"devient l'atout.",
             u"دورة واحدة بالضبط (4 أدوار). اللاعب الأول لا يمرّ. الرفع فقط — لا فتح دورة جديدة "
             u"بعد الرفع. اللون المضمون هو الحكم.")},
        {Icon::bolt, tr2(u"La Coinche", u"الأكوينس"),
         tr2(u"Réservée à l'adversaire, et seulement à son tour — elle clôt le contrat aussitôt "
             u"et double la valeur de la manche (32 à la couleur · 52 en SA/TA).",
             u"للخصم فقط، في دوره فقط — يوقف الضمانة فورًا ويضاعف قيمة الجولة (32 للّون · 52 "
             u"لصن/تو).")},
        {Icon::checklist, tr2(u"Le jeu", u"اللعب"),
         tr2(u"Si vous avez la couleur demandée, vous devez la fournir. Sinon, jouez la carte de "
             u"votre choix — vous n'êtes obligé ni de couper à l'atout ni de surcouper.",
             u"إن ملكتَ لون الافتتاح فالْزَمه. إن لم تملكه فالعب أي ورقة — ولا تُجبر على القصّ "
             u"بالحكم ولا على تجاوز أعلى حكم.")},
        {Icon::calculate, tr2(u"Les points de cartes", u"الوحدات"),
         tr2(u"À l'atout : V=20 et 9=14. À la couleur ordinaire : V=2 et 9=0. L'As vaut 11, le "
             u"10 vaut 10, R=4, D=3, et 8/7 valent zéro. En SA/TA, toutes les couleurs suivent "
             u"le barème de l'atout.",
             u"في الحكم: J=20 و9=14. في اللون العادي: J=2 و9=0. الآس 11، العشرة 10، K=4، Q=3، "
             u"و8/7 صفر. صن/تو: كل الألوان بسُلَّم الحكم.")},
        {Icon::gavel, tr2(u"La fouja (renonce)", u"الفوجة"),
         tr2(u"Ne pas fournir la couleur alors qu'on la possède. L'adversaire peut la réclamer "
             u"dès qu'il la découvre ; si elle est avérée, il empoche toute la valeur du "
             u"contrat, et si l'accusation est fausse, elle revient au camp adverse. La manche "
             u"s'arrête aussitôt.",
             u"عدم اتباع اللون رغم امتلاكه. للخصم أن يعترض متى اكتشفها؛ إن ثبتت أخذ المعترِض "
             u"قيمة الضمانة كاملة، وإن كان الاتهام خاطئًا أخذها الطرف الآخر. وتتوقف الجولة "
             u"فورًا.")},
        {Icon::emojiEvents, tr2(u"La victoire", u"الفوز"),
         tr2(u"Le premier à atteindre 100 points, et le plus haut, gagne la partie. En cas "
             u"d'égalité à 100 ou plus, on joue une manche décisive.",
             u"أوّل من يبلغ 100 نقطة والأعلى يفوز بالمباراة. عند التعادل عند 100 فأكثر تُلعب "
             u"جولة فاصلة.")},
    };
}

// The cards are created without text; every title and body is filled in sync.
RulesScreen::RulesScreen(const AppScope& scope, QWidget* parent)
    : Screen(scope, parent), _page(new SecondaryPage) {
    setObjectName(QStringLiteral("rules"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_page);
    // One IconBeside card per section, kept in _cards in the same order the list shows them.
    for (const RuleSection& section : ruleSections()) {
        auto* card = new InfoCard(section.icon, InfoCard::Shape::IconBeside);
        _page->list()->addItem(card);
        _cards.push_back(card);
    }
}

// Reuses the constructor's cards: ruleSections yields the same eight sections on every call, so
// index i of a fresh vector matches card i.
void RulesScreen::sync() {
    _page->topBar()->setTitle(tr2(u"Comment jouer", u"كيف تلعب"));
    const std::vector<RuleSection> sections = ruleSections();
    // Nothing is added or removed here; with eight sections, the loop sets eight titles and eight
    // bodies.
    for (size_t i = 0; i < sections.size(); ++i) {
        _cards[i]->setTitle(sections[i].title);
        _cards[i]->body()->setText(sections[i].body);
    }
}

}  // namespace vorlen
