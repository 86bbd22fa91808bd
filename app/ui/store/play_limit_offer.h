#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

#include "app/net/store/store_records.h"
#include "app/ui/store/purchase_flow.h"
#include "app/ui/store/store_common.h"

class QHBoxLayout;

namespace vorlen {

class GoldButton;
class IconGlyph;
class PlainLabel;
class SessionController;
class Spinner;
class TextButton;

// The dialog shown when the day's online games are used up: the free day while the trial is
// on offer, else the day pass when one is on sale, else the notice that games come back
// tomorrow. It closes with true once play is unlocked.
class PlayLimitOffer final : public DialogPanel {
    Q_OBJECT
public:
    PlayLimitOffer(SessionController& session, std::function<void()> onOpenStore,
                   QWidget* parent = nullptr);

    // Finds the first pass of exactly 24 hours; a failure leaves none.
    QCoro::Task<> load();
    QCoro::Task<> buy();
    QCoro::Task<> claimTrial();
    // Re-reads the allowance and redraws.
    void sync();

    bool loading() const { return _loading; }
    bool busy() const;
    const std::optional<TicketView>& dayTicket() const { return _dayTicket; }
    bool freeDay() const;
    PlainLabel* title() const { return _title; }
    PlainLabel* text() const { return _text; }
    TextButton* laterButton() const { return _later; }
    // Offered while a change of unknown outcome could not be read back.
    TextButton* retryButton() const { return _retry; }
    GoldButton* claimButton() const { return _claim; }
    GoldButton* buyButton() const { return _buy; }
    Spinner* spinner() const { return _spinner; }

private:
    void close(bool unlocked);
    // Closes as unlocked after a success, or once the allowance read back lets the user play.
    void closeIfUnlocked(bool succeeded);

    SessionController& _session;
    std::function<void()> _onOpenStore;
    std::optional<TicketView> _dayTicket;
    bool _loading = true;

    IconGlyph* _giftIcon;
    IconGlyph* _passIcon;
    PlainLabel* _title;
    PlainLabel* _text;
    PlainLabel* _aiLine;
    TextButton* _later;
    TextButton* _retry;
    Spinner* _spinner;
    GoldButton* _claim;
    GoldButton* _buy;
    PurchaseFlow _purchases;
};

}  // namespace vorlen
