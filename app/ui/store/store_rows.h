#pragma once

#include <QAbstractButton>
#include <QList>

#include <optional>

#include "app/net/store/store_records.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/panel.h"

namespace vorlen {

class AppLocalizations;
class DiamondAmount;
class GoldButton;
class IconGlyph;
class Pill;
class PlainLabel;
class SessionController;

// What every buy control of the store follows: the purchase in flight and whether purchases
// can be made at all (a guest's store shows its catalogue but sells nothing).
struct StoreBusy {
    std::optional<QString> busyId;
    bool canBuy = false;
};

// The buy button of a row: the price in diamonds on gold, 32 high.
GoldButton* priceButton(qint64 price, QWidget* parent = nullptr);
// A pass's name from its length: the day and the week by their own names, else hours or days.
QString ticketName(qint64 hours, const AppLocalizations& l10n);
// The name of a catalogue gift in the current language; the id itself for any other.
QString giftName(const QString& giftId);

// One play pass: its name, the line of the long passes, and the buy button with the price.
class TicketRow : public Panel {
    Q_OBJECT
public:
    explicit TicketRow(TicketView ticket, QWidget* parent = nullptr);

    void sync(const StoreBusy& busy);
    const TicketView& ticket() const { return _ticket; }
    GoldButton* buyButton() const { return _buy; }
    bool highlighted() const { return _ticket.hours >= 168; }

Q_SIGNALS:
    void buy(const TicketView& ticket);

private:
    TicketView _ticket;
    PlainLabel* _name;
    PlainLabel* _long;
    GoldButton* _buy;
};

// One bundle of a gift: quantity, price, the full price struck through and the discount; a
// spinner while its purchase runs.
class TierButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TierButton(GiftBundleView bundle, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool busy() const { return _busy; }
    const GiftBundleView& bundle() const { return _bundle; }
    // The discount pill's text: never below 0 %.
    QString discountText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    GiftBundleView _bundle;
    bool _busy = false;
    Animation _spin;
};

// The bundles of one gift: the gift's emoji and name, the count held, and one tier per bundle.
class GiftGroupCard : public Panel {
    Q_OBJECT
public:
    GiftGroupCard(QList<GiftBundleView> bundles, QWidget* parent = nullptr);

    void sync(const StoreBusy& busy, const SessionController& session);
    const QString& giftId() const { return _giftId; }
    QList<TierButton*> tiers() const { return _tiers; }
    Pill* ownedPill() const { return _owned; }

Q_SIGNALS:
    void buy(const GiftBundleView& bundle);

private:
    QString _giftId;
    PlainLabel* _name;
    Pill* _owned;
    QList<TierButton*> _tiers;
};

// One diamond pack, for information: total, make-up, bonus and price.
class PackRow : public Panel {
    Q_OBJECT
public:
    PackRow(DiamondPackView pack, bool last, QWidget* parent = nullptr);

    void sync();
    bool highlighted() const { return _last && _pack.bonusPct() > 0; }

private:
    DiamondPackView _pack;
    bool _last;
    PlainLabel* _bonus;
    PlainLabel* _price;
};

}  // namespace vorlen
