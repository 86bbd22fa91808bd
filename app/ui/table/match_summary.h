#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

#include "app/game/views/match_summary_view.h"
#include "card.h"

class QPainter;

namespace vorlen {

class AppLocalizations;
struct VorlenTheme;

// One highlight of the match summary.
struct MomentCard {
    QString icon;  // an emoji
    QString label;
    QString title;  // with " (vous)" appended on the viewer's own moments
    QString detail;
    bool mine = false;                            // the moment belongs to the viewer
    bool big = false;                             // the first, larger card
    std::optional<Card> trailing = std::nullopt;  // a card face at the end of the row

    friend bool operator==(const MomentCard&, const MomentCard&) = default;
};

// The highlights of a finished match: player of the match, best contract, strongest card and
// longest streak. A painted piece inside the result panel: laid out for a width, then painted.
class MatchSummary {
public:
    MatchSummary(const MatchSummaryView& view, const AppLocalizations& l10n);

    // The cards in display order. The player of the match is left out when the statistics name
    // no seat of the table.
    static std::vector<MomentCard> cardsOf(const MatchSummaryView& view,
                                           const AppLocalizations& l10n);
    // The contract's name in the summary ("TA", "Trèfle", …, " coinché" under akwins).
    static QString bidName(const std::string& code, bool akwins, const AppLocalizations& l10n);

    const std::vector<MomentCard>& cards() const { return _cards; }
    // The height of the summary laid out `width` wide.
    double heightFor(double width) const;
    void paint(QPainter& p, const QRectF& box, const VorlenTheme& theme) const;

private:
    double cardHeight(const MomentCard& card, double width) const;
    void paintCard(QPainter& p, const MomentCard& card, const QRectF& box,
                   const VorlenTheme& theme) const;

    QString _header;
    std::vector<MomentCard> _cards;
};

}  // namespace vorlen
