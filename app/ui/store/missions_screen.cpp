/*
 * Shows the daily and weekly missions in a list built as it scrolls and lets completed missions be
 * claimed. load fetches through the ScreenLoader; on success it stores the missions, rebuilds the
 * list and schedules a sync. sync retexts the top bar, section titles and tiles, unless a pending
 * load or claim state takes the body instead. Claims go through a PurchaseFlow keyed by mission id
 * and reload the missions after a success, a 409 or an unknown outcome. Tiles and section titles
 * are created only as the list shows them, so _tiles and _sections grow with scrolling and are
 * reset on each rebuild.
 */
#include "app/ui/store/missions_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "app/core/spawn.h"
#include "app/net/api_exception.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/store/mission_catalogue.h"
#include "app/ui/store/store_common.h"

namespace vorlen {

namespace {

// Any answer but 503 is a refusal; a reply that cannot be read, a lost connection.
LoadTexts missionsTexts() {
    LoadTexts texts{[] { return tr2(u"Connexion impossible", u"تعذّر الاتّصال"); }};
    texts.answer = [](int status, const QString&) {
        if (status == 503) {
            return tr2(u"Les missions sont indisponibles pour le moment.",
                       u"المهامّ غير متاحةٍ الآن.");
        }
        return tr2(u"Impossible de charger les missions", u"تعذّر جلب المهامّ");
    };
    return texts;
}

}  // namespace

MissionBar::MissionBar(double ratio, bool muted, QWidget* parent)
    : QWidget(parent), _ratio(std::clamp(ratio, 0.0, 1.0)), _muted(muted) {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MissionBar::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    painter.fillPath(roundedRect(track, track.height() / 2), theme.surfaceHigh);
    if (_ratio <= 0) return;
    // For example, a width of 200 at ratio 0.4 fills 80; in right-to-left the fill starts at x =
    // 120.
    const qreal filled = track.width() * _ratio;
    // The fill grows from the reading start.
    const QRectF fill(isRightToLeft() ? track.right() - filled : track.left(), track.top(), filled,
                      track.height());
    // A claimed mission's fill is muted instead of gold.
    painter.fillPath(roundedRect(fill, track.height() / 2), _muted ? theme.textMuted : theme.gold);
}

MissionTile::MissionTile(MissionView mission, QWidget* parent)
    : Panel(parent),
      _mission(std::move(mission)),
      _title(storeText(15, 800,
                       _mission.claimed ? ThemeColor(&VorlenTheme::textMuted)
                                        : ThemeColor(&VorlenTheme::textPrimary))),
      _unit(storeText(12, 500, &VorlenTheme::textMuted)),
      _bar(new MissionBar(_mission.ratio(), _mission.claimed)),
      _progress(storeText(12.5, 700, &VorlenTheme::textSecondary)) {
    // This dereference needs a known id; missionTile checks the id before it constructs a tile.
    const MissionItem item = *missionMeta(_mission.id);
    setFill(&VorlenTheme::surface);
    // A claimable tile is highlighted.
    setHighlighted(this, _mission.claimable);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);

    auto* first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(new IconGlyph(item.icon, 24,
                                   _mission.claimed ? ThemeColor(&VorlenTheme::textMuted)
                                                    : ThemeColor(&VorlenTheme::goldLight)));
    first->addWidget(_title, 1);
    auto* xp = storeText(12, 800, &VorlenTheme::textMuted);
    xp->setText(QString::number(_mission.xp));
    first->addWidget(xp);
    first->addWidget(_unit);
    first->addSpacing(6);
    auto* diamonds = new DiamondAmount(13, 800);
    diamonds->setAmount(_mission.diamonds);
    first->addWidget(diamonds);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(10);
    second->addWidget(_bar, 1);
    _progress->setLayoutDirection(Qt::LeftToRight);  // "7/5" in both directions
    _progress->setText(QStringLiteral("%1/%2").arg(_mission.progress).arg(_mission.target));
    second->addWidget(_progress);
    // A tile ends in one of three ways: a check mark once claimed, a claim button when claimable,
    // or nothing while in progress.
    if (_mission.claimed) {
        _claimed = new IconGlyph(Icon::checkCircle, 24, &VorlenTheme::gold);
        second->addWidget(_claimed);
    } else if (_mission.claimable) {
        _claim = new GoldButton;
        _claim->setFont(Fonts::sans(13.5, 800));
        _claim->setFixedHeight(30);
        _claim->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The signal carries the mission as it stood when the tile was built.
        connect(_claim, &QAbstractButton::clicked, this, [this] { Q_EMIT claim(_mission); });
        second->addWidget(_claim);
    }
    column->addLayout(second);
}

void MissionTile::sync(const QSet<QString>& claiming, bool mayClaim) {
    // Texts are set here rather than in the constructor, so a change of language reaches tiles
    // that already exist.
    _title->setText(missionMeta(_mission.id)->title(AppText::current()));
    _unit->setText(tr2(u" XP", u" خبرة").trimmed());
    if (_claim) {
        _claim->setText(tr2(u"Récupérer", u"اقبض"));
        // The button is at least 96 wide: a size hint of 130 gives 114, one of 100 gives 96.
        _claim->setFixedWidth(std::max(96, _claim->sizeHint().width() - 16));
        const bool busy = claiming.contains(_mission.id);
        _claim->setBusy(busy);
        // The button stays disabled, keeping focus, while the wallet is unchecked or this
        // mission's claim is running.
        setEnabledKeepingFocus(_claim, mayClaim && !busy);
    }
}

MissionsScreen::MissionsScreen(const AppScope& scope, SessionController& session, QWidget* parent)
    : Screen(scope, parent),
      _session(session),
      // The list already held stays while a load runs; a failure stands in front of it.
      _load(*this, "missions", missionsTexts(), ScreenLoader::Keep::WhileLoading) {
    setObjectName(QStringLiteral("MissionsScreen"));
    auto* page = new StateListPage;
    _top = page->topBar();
    _state = page->body();
    _list = page->list();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);
    connect(_state, &StateView::retry, this, [this] {
        // Retry goes to the claim flow first; the list is reloaded only when checkAgain returns
        // false.
        if (!_claims.checkAgain()) spawn(load(), "missions load");
    });
    connect(_list, &ListView::refreshRequested, this, [this]() -> void {
        spawn(
            [](MissionsScreen* screen) -> QCoro::Task<> {
                // StillShown tells whether the screen is still there after the await, and the
                // refresh indicator is turned off only then.
                const StillShown shown(screen);
                co_await screen->load();
                if (shown) screen->_list->setRefreshing(false);
            }(this),
            "missions refresh");
    });
    spawn(load(), "missions load");
}

// Only tiles the list has already created are searched; zero-size placeholders fail the cast and
// are skipped.
MissionTile* MissionsScreen::tile(const QString& id) const {
    for (QWidget* widget : _tiles) {
        auto* tile = qobject_cast<MissionTile*>(widget);
        if (tile && tile->mission().id == id) return tile;
    }
    return nullptr;
}

QCoro::Task<> MissionsScreen::load() {
    // Without a session nothing is fetched and no error is shown.
    if (!_session.session()) co_return;
    // The callback runs only with missions that have loaded, replacing the stored list and
    // rebuilding the tiles.
    auto loading = _load.load(scope().apiClient().missions(), [this](QList<MissionView> missions) {
        _missions = std::move(missions);
        buildList();
        scheduleSync();
    });
    co_await std::move(loading);
}

QWidget* MissionsScreen::sectionTitle(bool daily) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 8, 4, 2);
    line->setSpacing(8);
    Section section{storeText(16, 800, &VorlenTheme::textPrimary),
                    storeText(12.5, 500, &VorlenTheme::textMuted), daily};
    // The title and subtitle differ in size, so they are aligned on their baselines.
    line->addWidget(section.title, 0, Qt::AlignBaseline);
    line->addWidget(section.subtitle, 0, Qt::AlignBaseline);
    line->addStretch(1);
    syncSection(section);
    // Each section is recorded so that sync can set its texts again.
    _sections << section;
    return row;
}

QWidget* MissionsScreen::missionTile(const MissionView& mission) {
    // A placeholder keeps _tiles in the same order as the list.
    if (!missionMeta(mission.id)) {
        // Unknown to this version: an empty place of no size.
        auto* empty = new QWidget;
        empty->setFixedSize(0, 0);
        _tiles << empty;
        return empty;
    }
    auto* tile = new MissionTile(mission);
    connect(tile, &MissionTile::claim, this,
            [this](const MissionView& m) { spawn(claim(m), "mission claim"); });
    // A tile can be created after the last sync, so it is synced with the claim state as it is
    // made.
    tile->sync(_claims.running(), _claims.walletChecked());
    _tiles << tile;
    return tile;
}

void MissionsScreen::buildList() {
    _list->clear();
    _tiles.clear();
    _sections.clear();
    QList<MissionView> daily;
    QList<MissionView> weekly;
    // Any period other than "daily" counts as weekly.
    for (const MissionView& mission : *_missions) {
        (mission.period == QLatin1String("daily") ? daily : weekly).append(mission);
    }
    // Each section is its title and its tiles (the daily one then a gap), made as they come into
    // view, each in the state the screen is in then.
    struct Entry {
        enum class Kind { title, tile, gap } kind;
        bool daily = false;
        MissionView mission = {};
    };
    QList<Entry> entries;
    // An empty period gets no title, and only the daily section ends in a gap: 3 daily and 2
    // weekly missions make a title, 3 tiles, a gap, a title and 2 tiles, 8 entries in all.
    const auto section = [&entries](const QList<MissionView>& missions, bool isDaily) {
        if (missions.isEmpty()) return;
        entries.append({Entry::Kind::title, isDaily});
        for (const MissionView& mission : missions) {
            entries.append({Entry::Kind::tile, isDaily, mission});
        }
        if (isDaily) entries.append({Entry::Kind::gap});
    };
    section(daily, true);
    section(weekly, false);
    // The entries are captured by value, because the list calls this factory after buildList has
    // returned.
    _list->addItemsAsShown(entries.size(), [this, entries](qsizetype i) -> QWidget* {
        const Entry& entry = entries[i];
        switch (entry.kind) {
            case Entry::Kind::title:
                return sectionTitle(entry.daily);
            case Entry::Kind::tile:
                return missionTile(entry.mission);
            case Entry::Kind::gap:
                break;
        }
        auto* gap = new QWidget;
        gap->setFixedHeight(0);  // the list's spacing on both sides makes the 16
        return gap;
    });
}

QCoro::Task<> MissionsScreen::claim(MissionView mission) {
    // A claim for a mission id the flow will not start ends here with nothing done.
    if (!_claims.mayStart(mission.id)) co_return;
    PurchaseTexts texts{
        [diamonds = mission.diamonds, xp = mission.xp] {
            return tr2(u"Vous avez reçu %1💎 et %2 XP", u"نلت %1💎 و%2 خبرة").arg(diamonds).arg(xp);
        },
        [] {
            // A 409 gets its own message; the other texts cover a failed claim and a reward that
            // could not be confirmed, with the wallet either rechecked or not.
            return FailureTexts{
                409, tr2(u"L'état de la mission a changé", u"تغيّرت حالةُ المهمّة"),
                tr2(u"Récupération impossible", u"تعذّر القبض"),
                tr2(u"La récompense n'a pas pu être confirmée — votre solde est à jour",
                    u"تعذّر تأكيد المكافأة — رصيدك الآن محدَّث"),
                tr2(u"La récompense n'a pas pu être confirmée — votre solde n'a pas pu être "
                    u"vérifié",
                    u"تعذّر تأكيد المكافأة — وتعذّر التحقّق من رصيدك")};
        }};
    auto claiming = _claims.run(
        mission.id, _session.claimMission(mission.id), "mission claim", std::move(texts),
        [this](const Settled<void>& end, std::optional<int> status) -> QCoro::Task<> {
            // A claim that went through, changed or may have been applied: the missions as the
            // server now has them.
            if (!end.failure || status == 409 || outcomeUnknown(end.failure)) co_await load();
        });
    co_await std::move(claiming);
}

void MissionsScreen::syncSection(const Section& section) {
    section.title->setText(section.daily ? tr2(u"Quotidiennes", u"يوميّة")
                                         : tr2(u"Hebdomadaires", u"أسبوعيّة"));
    section.subtitle->setText(section.daily
                                  ? tr2(u"Réinitialisées chaque jour", u"تُصفَّر كلَّ يوم")
                                  : tr2(u"Réinitialisées chaque lundi", u"تُصفَّر كلَّ اثنين"));
}

void MissionsScreen::sync() {
    _top->setTitle(tr2(u"Missions", u"المهامّ"));
    const QString retry = tr2(u"Réessayer", u"إعادة");
    // The claim flow's unchecked state is tried first, then the loader's pending state; either one
    // replaces the content and ends the sync before the sections and tiles are retexted.
    if (_claims.showUnchecked(_state, retry) || _load.showPending(_state, retry)) return;
    _state->showContent();
    for (const Section& section : _sections) syncSection(section);
    // Placeholders for unknown missions fail the cast and are skipped.
    for (QWidget* widget : _tiles) {
        if (auto* tile = qobject_cast<MissionTile*>(widget))
            tile->sync(_claims.running(), _claims.walletChecked());
    }
}

}  // namespace vorlen
