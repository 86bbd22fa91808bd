#pragma once

#include <QList>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/store/store_records.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"
#include "app/ui/store/purchase_flow.h"

namespace vorlen {

class GoldButton;
class ListView;
class Paragraph;
class PlainLabel;
class PlayerAvatarWidget;
class SessionController;
class SimpleTopBar;
class StateView;
struct StoreBusy;

// The saving of a plan of a year or more against twelve months of the first monthly plan, in
// whole percent (truncated); 0 for a shorter plan, without a monthly plan or without a saving.
qint64 vipSaving(const VipPlanView& plan, const QList<VipPlanView>& plans);
// "2026-03-07" from the local date.
QString vipDateText(const QDateTime& when);

// One plan: its name, the saving line and the subscribe button with the price.
class VipPlanRow : public Panel {
    Q_OBJECT
public:
    VipPlanRow(VipPlanView plan, qint64 saving, QWidget* parent = nullptr);

    void sync(const StoreBusy& busy);
    const VipPlanView& plan() const { return _plan; }
    GoldButton* button() const { return _button; }
    PlainLabel* savingLabel() const { return _saving; }

Q_SIGNALS:
    void subscribe(const VipPlanView& plan);

private:
    VipPlanView _plan;
    qint64 _savingPct;
    PlainLabel* _name;
    PlainLabel* _saving;
    GoldButton* _button;
};

// The VIP membership: the member's banner or the frame that comes with it, the perks and the
// plans, over the VIP room.
class VipScreen final : public Screen {
    Q_OBJECT
public:
    VipScreen(const AppScope& scope, SessionController& session, QWidget* parent = nullptr);

    // The plans, then the membership's state; run at creation and by the retry button.
    QCoro::Task<> load();
    QCoro::Task<> subscribe(VipPlanView plan);

    StateView* body() const { return _state; }
    QList<VipPlanRow*> planRows() const { return _rows; }
    std::optional<QString> busyId() const { return _purchases.current(); }
    QWidget* memberBanner() const { return _banner; }
    QWidget* frameHero() const { return _hero; }
    PlayerAvatarWidget* avatar() const { return _avatar; }
    PlainLabel* heading() const { return _heading; }
    PlainLabel* diamondsPerk() const { return _diamondsTitle; }

protected:
    void sync() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildList();
    QWidget* perkRow(Icon icon, PlainLabel* title, PlainLabel* text);

    SessionController& _session;
    ScreenLoader _load;
    std::optional<QList<VipPlanView>> _plans;
    PurchaseFlow _purchases{*this, _session, PurchaseFlow::Overlap::none};

    SimpleTopBar* _top;
    StateView* _state;
    ListView* _list;
    QWidget* _banner = nullptr;
    PlainLabel* _bannerText = nullptr;
    QWidget* _hero = nullptr;
    PlayerAvatarWidget* _avatar = nullptr;
    PlainLabel* _caption = nullptr;
    struct Perk {
        PlainLabel* title;
        PlainLabel* text;
    };
    QList<Perk> _perks;
    PlainLabel* _diamondsTitle = nullptr;
    PlainLabel* _heading = nullptr;
    QList<VipPlanRow*> _rows;
};

// Suggests the membership to a player who just bought a pass; completes at once for a member.
// "Découvrir le VIP" closes it and opens the VIP screen.
QCoro::Task<> showVipUpsell(const AppScope& scope, SessionController& session);

}  // namespace vorlen
