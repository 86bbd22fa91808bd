/*
 * A widget that shows one card face, or the card back when it holds no card, sized so that its
 * height follows its width through CardShell.
 */
#include "app/ui/cards/card_view.h"

#include <QPainter>

#include "app/ui/cards/card_views.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

CardView::CardView(std::optional<Card> card, QWidget* parent) : QWidget(parent), _card(card) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts call heightForWidth only when the size policy says height depends on width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CardView::setCard(std::optional<Card> card) {
    // Setting the same card again schedules no repaint.
    if (card == _card) return;
    _card = card;
    update();
}

int CardView::heightForWidth(int width) const {
    return qRound(CardShell::heightFor(width));
}

void CardView::paintEvent(QPaintEvent*) {
    // Held for the whole paint, so the face and back painters below find this window's pictures.
    const PictureCaches::Use pictures(picturesOf(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = CardShell::fit(rect());
    if (_card) {
        CardFace(*_card).paint(painter, box);
    } else {
        CardBack().paint(painter, box);
    }
}

}  // namespace vorlen
