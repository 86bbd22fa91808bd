#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <vector>

class QVBoxLayout;

namespace vorlen {

class Navigator;

struct GiftTarget {
    int viewSeat = 0;
    QString name;
};

struct GiftSheetArgs {
    std::vector<GiftTarget> targets;
    std::function<void(int toViewSeat, QString giftId)> onSend;  // -1: everybody
    std::map<QString, qint64> stock;                             // owned, by gift id
    int vipLeft = 0;
};

// What a catalogue gift tile says it costs: diamonds to pay, else the "×n" the stock covers.
struct GiftCost {
    qint64 toPay = 0;
    qint64 times = 0;  // shown as "×times" when nothing is paid
    bool owned = false;
    friend bool operator==(const GiftCost&, const GiftCost&) = default;
};
GiftCost giftCostOf(int price, qint64 owned, int recipients);

// Choosing who gets a gift and which one; a tap on a gift sends it and closes the sheet.
class GiftSheet : public QWidget {
    Q_OBJECT
public:
    explicit GiftSheet(GiftSheetArgs args, QWidget* parent = nullptr);
    int to() const { return _to; }
    void choose(int viewSeat);
    int recipients() const;
    QList<QAbstractButton*> recipientChips() const { return _chips; }
    QList<QAbstractButton*> giftTiles() const { return _tiles; }
    QList<QAbstractButton*> vipTiles() const { return _vipTiles; }
    QString footnote() const;

Q_SIGNALS:
    void sent();

private:
    void rebuild();
    void send(const QString& giftId);

    GiftSheetArgs _args;
    int _to;
    QVBoxLayout* _column;
    QWidget* _body = nullptr;
    QList<QAbstractButton*> _chips;
    QList<QAbstractButton*> _tiles;
    QList<QAbstractButton*> _vipTiles;
};

QCoro::Task<> showGiftSheet(Navigator& navigator, GiftSheetArgs args);

}  // namespace vorlen
