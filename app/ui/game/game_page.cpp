#include "app/ui/game/game_page.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "app/session/session_controller.h"
#include "app/settings/app_settings.h"
#include "app/sfx/sfx.h"
#include "app/ui/layout/table_stage.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {
namespace {

OfflineGameControllerOptions shownDeals(OfflineGameControllerOptions options) {
    options.firstDealWhenShown = true;
    return options;
}

}  // namespace

GamePage::GamePage(const AppScope& scope, Sfx& sfx, OfflineGameControllerOptions options,
                   QWidget* parent)
    : Screen(scope, parent),
      _sfx(sfx),
      _controller(std::make_unique<OfflineGameController>(
          [&sfx](GameSound sound) { sfx.play(sound); }, shownDeals(std::move(options)))),
      _table(new TableCanvas),
      _stage(new TableStage(_table, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stage);
    // The page's focus is the table's, so the keys reach the hand when the page opens and again
    // whenever a dialog over it closes.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(_table);
    connect(_controller.get(), &OfflineGameController::changed, this, &GamePage::scheduleSync);
    if (scope.session) depend(scope.session);
    syncNow();
}

GamePage::~GamePage() {
    // Silences every pending wait, timer and sound of the match.
    _controller->dispose();
}

QString GamePage::seatName() const {
    if (const auto* session = scope().session; session && session->session()) {
        const QString name = session->session()->player.displayName;
        if (!name.isEmpty()) return name;
    }
    if (scope().settings) {
        const QString name = scope().settings->playerName().trimmed();
        if (!name.isEmpty()) return name;
    }
    return QStringLiteral("أنت");
}

std::optional<int> GamePage::seatRating() const {
    const auto* session = scope().session;
    if (!session || !session->stats()) return std::nullopt;
    return int(std::clamp<qint64>(session->stats()->rating, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

void GamePage::keyPressEvent(QKeyEvent* event) {
    // A match in play is left with the leave button only.
    if (event->key() == Qt::Key_Escape && _table->holdsMatch()) {
        event->accept();
        return;
    }
    Screen::keyPressEvent(event);
}

void GamePage::sync() {
    TableInputs in = TableInputs::of(*_controller);
    // The user's seat and moments carry the name the user chose, and the signed-in rating.
    in.seatPlayers[0] = in.seatPlayers[0].copyWith(seatName(), seatRating());
    if (in.matchSummary && !in.matchSummary->names.empty()) in.matchSummary->names[0] = seatName();
    in.onTurnTick = [this] { _sfx.play(GameSound::turnTick); };
    // The match deals from the table's first frame of its deal on.
    in.onDealShown = [this] { _controller->dealShown(); };
    _table->setInputs(std::move(in));
}

}  // namespace vorlen
