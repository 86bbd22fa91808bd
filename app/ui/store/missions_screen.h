#pragma once

#include <QList>
#include <QSet>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/store/store_records.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"
#include "app/ui/store/purchase_flow.h"

namespace vorlen {

class GoldButton;
class IconGlyph;
class ListView;
class PlainLabel;
class SessionController;
class SimpleTopBar;
class StateView;

// A bar with fully rounded ends filled to a share of 0..1.
class MissionBar : public QWidget {
    Q_OBJECT
public:
    MissionBar(double ratio, bool muted, QWidget* parent = nullptr);
    double ratio() const { return _ratio; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _ratio;
    bool _muted;
};

// One mission: icon, title and reward, then its progress and its claim.
class MissionTile : public Panel {
    Q_OBJECT
public:
    explicit MissionTile(MissionView mission, QWidget* parent = nullptr);

    void sync(const QSet<QString>& claiming, bool mayClaim);
    const MissionView& mission() const { return _mission; }
    GoldButton* claimButton() const { return _claim; }
    MissionBar* bar() const { return _bar; }
    PlainLabel* progressText() const { return _progress; }
    IconGlyph* claimedMark() const { return _claimed; }

Q_SIGNALS:
    void claim(const MissionView& mission);

private:
    MissionView _mission;
    PlainLabel* _title;
    PlainLabel* _unit;
    MissionBar* _bar;
    PlainLabel* _progress;
    IconGlyph* _claimed = nullptr;
    GoldButton* _claim = nullptr;
};

// The daily and weekly missions with their progress; completed ones are claimed here.
class MissionsScreen final : public Screen {
    Q_OBJECT
public:
    MissionsScreen(const AppScope& scope, SessionController& session, QWidget* parent = nullptr);

    // Run at creation, by the pull to refresh and by the retry button.
    QCoro::Task<> load();
    QCoro::Task<> claim(MissionView mission);

    StateView* body() const { return _state; }
    ListView* list() const { return _list; }
    // Tiles by mission id, known or not, in list order.
    QList<QWidget*> tiles() const { return _tiles; }
    MissionTile* tile(const QString& id) const;
    const QSet<QString>& claiming() const { return _claims.running(); }
    const std::optional<QList<MissionView>>& missions() const { return _missions; }

protected:
    void sync() override;

private:
    struct Section {
        PlainLabel* title;
        PlainLabel* subtitle;
        bool daily;
    };
    void buildList();
    QWidget* sectionTitle(bool daily);
    QWidget* missionTile(const MissionView& mission);
    static void syncSection(const Section& section);

    SessionController& _session;
    ScreenLoader _load;
    std::optional<QList<MissionView>> _missions;
    // Every claim in flight keeps its own button busy until its reply.
    PurchaseFlow _claims{*this, _session, PurchaseFlow::Overlap::perItem};

    SimpleTopBar* _top;
    StateView* _state;
    ListView* _list;
    QList<QWidget*> _tiles;
    QList<Section> _sections;
};

}  // namespace vorlen
