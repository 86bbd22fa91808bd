/*
 * Words suits, ranks, cards, contracts, round outcomes and empty seats in French or Arabic from
 * small key tables. Suit, rank and reason words go through lookup, a linear scan by exact key.
 * card and bid build their text from suit and cardRank.
 */
#include "app/l10n/labels.h"

namespace vorlen::Labels {
namespace {

struct Entry {
    std::string_view key;
    QStringView fr;
    QStringView ar;
};

constexpr Entry kSuits[] = {
    {"trefle", u"Trèfle", u"أتريف"},
    {"carreau", u"Carreau", u"كارو"},
    {"coeur", u"Cœur", u"كير"},
    {"pique", u"Pique", u"أبيك"},
};

constexpr Entry kRanks[] = {
    {"A", u"As", u"الآس"},    {"10", u"Dix", u"الديس"},   {"K", u"Roi", u"أرواه"},
    {"Q", u"Dame", u"الضم"},  {"J", u"Valet", u"الفالة"}, {"9", u"Neuf", u"النيف"},
    {"8", u"Huit", u"الويت"}, {"7", u"Sept", u"الست"},
};

constexpr Entry kReasons[] = {
    {"chute", u"Contrat chuté", u"سقطت الضمانة"},
    {"akwins", u"Coinche", u"أكوينس"},
    {"fouja", u"Fouja", u"فوجة"},
    {"white", u"Manche blanche !", u"جولة بيضاء!"},
};

template <std::size_t N>
QString lookup(const AppLocalizations& l10n, const Entry (&table)[N], std::string_view key,
               const QString& fallback) {
    // The first matching entry wins; the fallback argument is built by the caller even when a key
    // matches.
    for (const Entry& entry : table)
        if (entry.key == key) return tr2(l10n, entry.fr, entry.ar);
    return fallback;
}

// Copies the key as UTF-8, so an unknown suit or rank comes back as given: "X" stays "X".
QString unchanged(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString suit(const AppLocalizations& l10n, std::string_view suit) {
    return lookup(l10n, kSuits, suit, unchanged(suit));
}

QString cardRank(const AppLocalizations& l10n, std::string_view rank) {
    return lookup(l10n, kRanks, rank, unchanged(rank));
}

QString card(const AppLocalizations& l10n, Card card) {
    const QString rankName = cardRank(l10n, rankText(card.rank));
    const QString suitName = suit(l10n, vorlen::suitName(card.suit));
    // French joins the two names with " de " and Arabic with a space, so rank "A" of suit "trefle"
    // reads "As de Trèfle" in French.
    return rankName + (l10n.isFrench() ? QStringLiteral(" de ") : QStringLiteral(" ")) + suitName;
}

QString bid(const AppLocalizations& l10n, std::optional<Bid> bid, bool akwins) {
    if (!bid) return tr2(l10n, u"Pas de contrat", u"لا ضمانة");
    QString name;
    switch (bid->type) {
        case BidType::tout:
            name = tr2(l10n, u"TA", u"تو");
            break;
        case BidType::sans:
            name = tr2(l10n, u"SA", u"صن");
            break;
        case BidType::suit:
            name = suit(l10n, suitName(bid->suit));
            break;
    }
    // The suffix is added for every contract type, but never to the no-contract text returned
    // above.
    if (akwins) name += tr2(l10n, u" · Coinche", u" · أكوينس");
    return name;
}

QString reason(const AppLocalizations& l10n, std::string_view reason) {
    // Unmatched words, "ok" among them, fall back to the made-contract text, so an unknown reason
    // never comes back unchanged.
    return lookup(l10n, kReasons, reason, tr2(l10n, u"Contrat réussi", u"نجحت الضمانة"));
}

QString seat(const AppLocalizations& l10n, int viewSeat) {
    // Seats 1 and 3, and any number other than 0 or 2, read as an opponent.
    if (viewSeat == 0) return tr2(l10n, u"Vous", u"أنت");
    if (viewSeat == 2) return tr2(l10n, u"Partenaire", u"الشريك");
    return tr2(l10n, u"Adversaire", u"الخصم");
}

}  // namespace vorlen::Labels
