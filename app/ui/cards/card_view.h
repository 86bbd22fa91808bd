#pragma once

#include <QWidget>

#include <optional>

#include "card.h"

namespace vorlen {

// A card as a widget of its own, face up or (without a card) face down, at the width its layout
// gives and the card's proportions; for panels outside the table canvas.
class CardView : public QWidget {
    Q_OBJECT
public:
    explicit CardView(std::optional<Card> card, QWidget* parent = nullptr);

    void setCard(std::optional<Card> card);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {70, 98}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Card> _card;
};

}  // namespace vorlen
