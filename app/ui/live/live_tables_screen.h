#pragma once

#include <QCoro/QCoroTask>

#include <QList>

#include <optional>

#include "app/net/social/live_tables.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"

namespace vorlen {

class IconButton;
class LiveTableCard;
class StateListPage;

// The online tables being played now, for a signed-in player to watch. The list is refreshed
// silently every kPollMs while the screen is open (also under the online page it opens), and
// once more when the player comes back from watching.
class LiveTablesScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr qint64 kPollMs = 15'000;

    explicit LiveTablesScreen(const AppScope& scope, QWidget* parent = nullptr);

    // Asks for the tables again. A refresh that is not silent shows the spinner only while no
    // table is shown; a failure changes nothing while tables are shown.
    QCoro::Task<> refresh(bool silent = false);

    StateListPage* page() const { return _page; }
    IconButton* refreshButton() const { return _refresh; }
    const QList<LiveTableView>& tables() const { return _tables; }
    QList<LiveTableCard*> cards() const;
    // Whether the spinner shows: a load runs for a signed-in player and no table is shown.
    bool loading() const { return !_signedOut && _load.loading() && _tables.isEmpty(); }

protected:
    void sync() override;

private:
    // The list's pull: its indicator shows until the refresh ends.
    QCoro::Task<> pulled();
    QCoro::Task<> watch(LiveTableView table);
    void rebuildCards();

    ScreenLoader _load;
    StateListPage* _page;
    IconButton* _refresh;
    QList<LiveTableView> _tables;
    bool _signedOut = false;
    QString _builtFor;  // language and palette the cards were built in
    QList<LiveTableView> _builtTables;
};

}  // namespace vorlen
