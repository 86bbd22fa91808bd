#pragma once

#include "app/net/reply_decoding.h"
#include "app/ui/kit/panel.h"

namespace vorlen {

class GiftChips;
class PlainLabel;

// "Mon portefeuille": the diamond balance, then the gifts the player owns, or a word that
// there are none.
class WalletCard : public Panel {
    Q_OBJECT
public:
    explicit WalletCard(QWidget* parent = nullptr);

    // `owned`: gift id -> count above 0, in wallet order. A balance not `checked` is muted.
    void show(qint64 diamonds, const decode::CountMap& owned, bool checked);

    PlainLabel* balance() const { return _balance; }
    GiftChips* gifts() const { return _gifts; }
    // Shown only for an empty map of gifts.
    PlainLabel* noGifts() const { return _noGifts; }

private:
    PlainLabel* _title;
    PlainLabel* _diamondsWord;
    PlainLabel* _balance;
    PlainLabel* _giftsTitle;
    GiftChips* _gifts;
    PlainLabel* _noGifts;
};

}  // namespace vorlen
