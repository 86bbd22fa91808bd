#pragma once

#include <QString>

#include <vector>

#include "insights.h"

namespace vorlen {

// The end-of-match summary: the statistics and the names of the four absolute seats.
struct MatchSummaryView {
    MatchInsights insights;
    std::vector<QString> names;  // by absolute seat 0-3
    int mySeat = 0;

    // The name at an absolute seat; a generic player name for a seat outside the list.
    QString nameOf(int seat) const;
};

}  // namespace vorlen
