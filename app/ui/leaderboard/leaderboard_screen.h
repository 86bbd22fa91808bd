#pragma once

#include <QList>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

#include "app/net/social/player_records.h"
#include "app/ui/kit/screen.h"

namespace vorlen {

class ApiClient;
class LeaderPodium;
class LeaderRow;
class StateListPage;

// The public ranking of online players: a podium for the first three and a row for every
// further player. It needs no session: it asks the back end through a client of its own,
// without a token. Loaded once on opening and again on retry or pull; nothing is polled.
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
    QCoro::Task<> load(quint64 attempt);
    const ApiClient& api();
    void rebuildList();

    StateListPage* _page;
    std::unique_ptr<ApiClient> _api;
    enum class Phase { Loading, Failed, Loaded } _phase = Phase::Loading;
    QList<LeaderEntry> _entries;
    std::optional<QString> _apiError;  // an ApiException's text, shown as it came
    quint64 _attempt = 0;
    LeaderPodium* _podium = nullptr;
    QString _builtFor;  // what the rows were built with: language, palette, honours
};

}  // namespace vorlen
