#pragma once

#include <QList>

#include "app/net/social/player_records.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"

namespace vorlen {

class LeaderPodium;
class LeaderRow;
class StateListPage;

// The public ranking of online players: a podium for the first three and a row for every
// further player. It needs no session: the ranking is public. Loaded once on opening and again on
// retry or pull; nothing is polled.
class LeaderboardScreen final : public Screen {
    Q_OBJECT
public:
    explicit LeaderboardScreen(const AppScope& scope, QWidget* parent = nullptr);
    ~LeaderboardScreen() override;

    // Loads the ranking again, showing the spinner until the answer.
    void reload();

    StateListPage* page() const { return _page; }
    const QList<LeaderEntry>& entries() const { return _entries; }
    // Nothing with fewer than three entries.
    LeaderPodium* podium() const { return _podium; }
    QList<LeaderRow*> rows() const;

protected:
    void sync() override;

private:
    void rebuildList();

    StateListPage* _page;
    ScreenLoader _load;
    QList<LeaderEntry> _entries;
    LeaderPodium* _podium = nullptr;
    QString _builtFor;  // what the rows were built with: language, palette, honours
};

}  // namespace vorlen
