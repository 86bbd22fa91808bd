#pragma once

#include <QList>
#include <QWidget>

#include "app/net/reply_decoding.h"

namespace vorlen {

// The gifts a player owns as wrapped chips, 8 apart, in wallet order: each the gift's emoji and
// "×" with the count. A gift the catalogue does not know gets no chip.
class GiftChips : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString emoji;
        qint64 count;
    };

    explicit GiftChips(QWidget* parent = nullptr);
    // `owned`: gift id -> count above 0.
    void setGifts(const decode::CountMap& owned);
    const QList<Chip>& chips() const { return _chips; }
    // The chips' boxes at `width`, in reading order (the first at the right in Arabic).
    QList<QRectF> place(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<Chip> _chips;
};

}  // namespace vorlen
