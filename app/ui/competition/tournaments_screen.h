#pragma once

#include <QPointer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

#include "app/core/scheduler.h"
#include "app/net/account/account_records.h"
#include "app/net/change_outcome.h"
#include "app/net/tournaments/tournament_records.h"
#include "app/ui/competition/tournament_items.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"
#include "app/ui/routes.h"

namespace vorlen {

class ApiClient;
class ElidedLabel;
class ListView;
class SimpleTopBar;
class StateView;

// The competitions: the daily cup (registration, partners, the bracket while it is played), the
// events players create and the last cup's champions. It shows the last tournament state the
// back end sent, asks for a fresh one every `pollEvery` without showing failures, counts the
// cup's start down once a second, and runs every change through act(), whose answer replaces
// what is shown. Poll and countdown run for the screen's whole life, under another page too; a
// countdown at 0 stops its timer until an answer sets it again.
class TournamentsScreen final : public Screen {
    Q_OBJECT
public:
    // One change on the server: given the client, the new state.
    using Action = std::function<QCoro::Task<TournamentState>(const ApiClient&)>;
    // Makes the page of the user's cup table (the online page by default).
    using TableOpener = std::function<QWidget*(const AuthSession&, TableJoin)>;

    TournamentsScreen(const AppScope& scope, std::chrono::milliseconds pollEvery,
                      QWidget* parent = nullptr);
    ~TournamentsScreen() override;

    void setTableOpener(TableOpener opener) { _openTable = std::move(opener); }
    // Shows what a signed-in player sees without a session (pictures): the state, the spinner
    // before the first answer (no state), or the error view.
    void preview(std::optional<TournamentState> state, std::optional<QString> error = {});

    const std::optional<TournamentState>& shownState() const { return _state; }
    std::optional<qint64> countdown() const { return _countdown; }
    // The countdown's timer runs: only while there are seconds left to count.
    bool counting() const { return _ticker.active(); }
    bool busy() const { return _busy; }
    StateView* body() const { return _body; }
    ListView* list() const { return _list; }

    // Whether an action may pay or refund diamonds: the session's wallet is then read again
    // once its outcome is known, so that every balance shown is the server's.
    enum class Diamonds { mayMove, kept };

    // The operations of the sections.
    void act(Action action, Diamonds diamonds = Diamonds::mayMove);
    void pickPartner(std::optional<QString> eventId);
    void cancelEvent(EventView event);
    void createEvent();
    void enterTable(TournamentTable table);

protected:
    void sync() override;

private:
    void setUp();
    QCoro::Task<> refresh(bool silent);
    QCoro::Task<> runAct(Action action, Diamonds diamonds);
    // Reads the session's wallet when the last action may have moved diamonds and it has not
    // been read since.
    void readWalletIfMoved();
    // The read-back of an action whose answer was lost: whether the state was read.
    QCoro::Task<bool> readState();
    QCoro::Task<> runPickPartner(std::optional<QString> eventId);
    QCoro::Task<> runCancelEvent(EventView event);
    QCoro::Task<> runCreateEvent();
    QCoro::Task<> runEnterTable(TournamentTable table);
    void apply(TournamentState state);
    void armTicker();
    void tick();
    // Shows the state: a list of other items is made anew, as it comes into view; in a list of
    // the same items only those that changed are built again.
    void showList();
    // Drops the list shown, when the screen shows something else.
    void forgetList();
    QWidget* makeItem(qsizetype place);
    QWidget* buildItem(const TournamentItem& item);
    // Rewrites the lines that count down.
    void updateCountdowns();
    // The message bar of failed actions.
    void tell(const QString& text);
    bool signedIn() const { return _signedIn || _previewing; }

    std::chrono::milliseconds _pollEvery;
    ScreenLoader _load;
    bool _signedIn = false;
    std::optional<TournamentState> _state;
    bool _busy = false;
    bool _walletToRead = false;
    bool _previewing = false;
    TimerHandle _poll;
    TimerHandle _ticker;
    std::optional<qint64> _countdown;
    TableOpener _openTable;
    SimpleTopBar* _top;
    StateView* _body;
    ListView* _list;
    // What the list shows: the state, busy flag, language and theme it was built with, its items
    // and those of them made so far.
    struct ShownList {
        TournamentState state;
        bool busy = false;
        bool french = true;
        QString theme;
        QList<TournamentItem> items;
        QList<QPointer<QWidget>> made;
    };
    std::optional<ShownList> _shown;
    QPointer<ElidedLabel> _countdownLine;
    QList<QPointer<ElidedLabel>> _eventCountdowns;  // one per event, null when not made or none
    // An action whose answer was lost: every action waits until the state has been read.
    ChangeOutcome _change;
};

}  // namespace vorlen
