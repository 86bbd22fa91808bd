#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "app/game/views/match_summary_view.h"
#include "app/game/views/round_result.h"
#include "app/net/player_rank_view.h"

class QPainter;

namespace vorlen {

class AppLocalizations;
struct VorlenTheme;

// What the result panel shows: the round's result and, once the match is decided, the rating
// change, the rank badge and the match summary.
struct ResultPanelInput {
    RoundResult result;
    bool canStartNewMatch = false;  // "Nouvelle partie" is drawn disabled without it
    bool canLeave = false;          // no "Menu" button without it
    bool spectating = false;        // a watcher has no side: the texts name no winner
    std::optional<int> rating = std::nullopt;
    std::optional<int> ratingDelta = std::nullopt;
    std::optional<PlayerRankView> rank = std::nullopt;
    std::optional<MatchSummaryView> matchSummary = std::nullopt;
};

// The panel laid over the whole table after each round. A painted piece of the table canvas:
// the canvas lays it out for the table area, paints it (anything painted afterwards, such as a
// gift flight, shows above it), hands it wheel scrolling and asks it what a tap hits.
class ResultPanel {
public:
    enum class Hit { none, scrim, menu, newMatch };

    explicit ResultPanel(ResultPanelInput input);

    // True once a team has won the match (not on a tie-break).
    static bool decided(const RoundResult& result);
    static QString title(const RoundResult& result, const AppLocalizations& l10n,
                         bool spectating = false);
    // The line under the title; nothing for a void Coinche round.
    static std::optional<QString> reasonLine(const RoundResult& result,
                                             const AppLocalizations& l10n, bool spectating = false);
    // "+12", "+0" or "−12" (with the minus sign U+2212).
    static QString signedNumber(int value);

    // `table` is the area the scrim covers; the panel is at most 78 % of `screenHeight` tall.
    // The texts are made here, in the language given (and its reading direction). The panel
    // stands below `keepClear` (a chip laid over the table) where it would meet it.
    void layout(const QRectF& table, double screenHeight, const AppLocalizations& l10n,
                const QRectF& keepClear = {});
    QRectF panelRect() const { return _panel; }
    double contentHeight() const { return _contentHeight; }
    double scrollOffset() const { return _scroll; }
    double maxScroll() const;
    // Scrolls the content by `dy` (positive shows what lies further down), within bounds.
    void scrollBy(double dy);
    // Whether the panel draws its buttons: only once the match is decided.
    bool showsButtons() const { return !_newMatch.isNull(); }
    // In table coordinates, for the current scroll; empty when the button is not shown.
    QRectF menuButton() const;
    QRectF newMatchButton() const;

    void paint(QPainter& p, const VorlenTheme& theme) const;
    // The parts of paint(): the scrim over the whole table, and the panel with its shadow,
    // which reaches kPictureMargin beyond panelRect().
    static constexpr double kPictureMargin = 48;
    void paintScrim(QPainter& p) const;
    void paintPicture(QPainter& p, const VorlenTheme& theme) const;
    // paintPicture() of the panel laid out anew where it runs, for another thread: texts and
    // fonts are not shared between threads.
    std::function<void(QPainter&)> pictureMaker(const VorlenTheme& theme) const;
    // Every point of the table is taken by the panel's scrim while it is shown.
    Hit hitTest(QPointF point) const;

    // The parts of the content in order, for tests and accessibility.
    std::vector<QString> partNames() const;

private:
    struct Part {
        QString name;
        double height;
        std::function<void(QPainter&, const QRectF&, const VorlenTheme&)> paint;
    };
    void build(double width, const AppLocalizations& l10n);
    void addGap(double height);
    QRectF toTable(const QRectF& content) const;

    // The panel as last painted: it stays still while gifts fly over it, so frames only blit it.
    struct Cache {
        QImage image;
        const VorlenTheme* theme = nullptr;
        double scroll = -1;
        double dpr = 0;
    };

    ResultPanelInput _input;
    Qt::LayoutDirection _direction = Qt::RightToLeft;
    double _screenHeight = 0;
    QRectF _keepClear;
    std::vector<Part> _parts;
    QRectF _table;
    QRectF _panel;
    double _contentHeight = 0;
    double _scroll = 0;
    QRectF _menu;      // in content coordinates
    QRectF _newMatch;  // in content coordinates
    mutable Cache _cache;
};

}  // namespace vorlen
