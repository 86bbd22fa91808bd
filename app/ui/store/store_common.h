#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

class Panel;
class PlainLabel;

// The widest the store's pages grow; a wider window centres them.
inline constexpr int kStorePageMaxWidth = 680;

// The colour of the diamond currency on plain backgrounds.
inline const QColor kDiamondInk{0x5B, 0xC6, 0xF0};

// What to say when a purchase's answer was lost: it may have gone through, and the balance
// shown is the one read back from the server.
QString unconfirmedPurchaseText();
// What to say while the balance could not be read back either.
QString uncheckedPurchaseText();

// A plain-text label of the store's screens in the sans font at `px` and `weight`.
PlainLabel* storeText(qreal px, int weight, ThemeColor color, bool wrap = false,
                      QWidget* parent = nullptr);

// The store's rows and cards: a gold border 1.4 wide when highlighted, else the outline 1 wide.
void setHighlighted(Panel* card, bool highlighted);
Panel* storeCard(QWidget* parent = nullptr);
// Lays a row of the store's lists out on `row`: `leading` (none when null), `title` over `note`,
// `trailing` at the end.
void layOutStoreRow(Panel* row, bool highlighted, QWidget* leading, QWidget* title, QWidget* note,
                    QWidget* trailing);

// The panel of a dialog whose height follows its wrapped texts at the width it is given.
class DialogPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
};

// A diamond icon and a whole number, left to right in both directions.
class DiamondAmount : public QWidget {
    Q_OBJECT
public:
    explicit DiamondAmount(qreal px, int weight, QWidget* parent = nullptr);

    void setAmount(qint64 amount);
    qint64 amount() const { return _amount; }
    void setColors(ThemeColor icon, ThemeColor number);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 _amount = 0;
    qreal _px;
    ThemeColor _icon{kDiamondInk};
    ThemeColor _number{&VorlenTheme::textPrimary};
};

}  // namespace vorlen
