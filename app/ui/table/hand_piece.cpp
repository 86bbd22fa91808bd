#include "app/ui/table/hand_piece.h"

#include <QKeyEvent>

#include "app/game/ai_strategy.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

HandPiece::HandPiece(TableCanvas& table, TableRow row) : TablePiece(table, row) {
    // Hover, selection and drag change only the hand: the frame covers where it was shown and
    // where it is now.
    _fan.setOnChanged([this] {
        if (!this->table().syncing()) this->table().requestArea(_shownArea | handArea());
    });
    _fan.setCardNamer(
        [](const AppLocalizations& l10n, Card card) { return Labels::card(l10n, card); });
}

void HandPiece::sync(qint64) {
    PlayerHandFan::Params fan;
    // The fan leaves the table while cards are dealt, so its entry plays again after each deal.
    if (place().shown) fan.cards = view().myHand;
    fan.cardWidth = layout().handCardWidth;
    fan.maxWidth = std::max(0.0, layout().size.width() - 52);
    fan.interactive = view().yourTurn && !inputs().pendingPlay;
    fan.legal.assign(view().legalCards.begin(), view().legalCards.end());
    fan.onPlay = [this](Card card) {
        if (inputs().onPlay) inputs().onPlay(card);
    };
    _fan.setGlowColor(theme().gold);
    _fan.setDimColor(theme().felt);
    _fan.setParams(std::move(fan));
    _fan.setLeaving(inputs().pendingPlay);
    queueFaces();
}

void HandPiece::queueFaces() {
    // In play, the resting cards may be dimmed on the player's next turn: their veils are made
    // after the faces (the queue is made last queued first).
    if (view().phase == GamePhase::playing && _fan.params().cards.size() > 1) {
        table().queueAhead([this](const QPainter& painter) {
            _fan.prepareVeils(QTransform::fromTranslate(origin().x(), origin().y()),
                              painter.deviceTransform());
        });
    }
    std::vector<PlayerHandFan::CardPlace> faces;
    // The hand being dealt, as it will show once the deal is over: once a contract is named, in
    // the order play shows it (the view sorts it so only then), else its copies are never drawn.
    if (view().phase == GamePhase::dealing) {
        const CardList dealt =
            view().bid ? sortedForDisplay(view().myHand, *view().bid) : CardList(view().myHand);
        const auto count = static_cast<int>(dealt.size());
        const auto fan = HandFanMetrics::fit(count, _fan.params().maxWidth, layout().handCardWidth);
        for (int i = 0; i < count; ++i)
            faces.push_back({dealt[size_t(i)], fan.cardWidth, fan.angle(i)});
    }
    const auto hand = _fan.placesAhead();
    faces.insert(faces.end(), hand.begin(), hand.end());
    // The cards the player may play, as the trick will show them.
    for (const Card card : _fan.params().cards) {
        if (_fan.params().interactive && !_fan.isDimmed(card)) {
            faces.push_back({card, layout().trickCardWidth, 0});
        }
    }
    for (const auto& face : faces) {
        table().queueAhead([face](const QPainter& painter) {
            CardFace(face.card).prepareTurn(face.width, painter.device()->devicePixelRatioF(),
                                            face.radians);
        });
    }
}

void HandPiece::paint(QPainter& painter, qint64) {
    _shownArea = handArea();
    // The cards are kept turned, so the fan is a few blits: painted directly, only where the
    // frame repaints.
    painter.save();
    painter.translate(origin());
    _fan.paint(painter);
    painter.restore();
}

QRegion HandPiece::handArea() const {
    if (!place().shown) return {};
    return _fan.bounds().translated(origin()).adjusted(-1, -1, 1, 1).toAlignedRect();
}

std::optional<QRegion> HandPiece::area(qint64) const {
    return handArea();
}

QString HandPiece::look(qint64) const {
    // Everything a resting fan's look depends on.
    QString key =
        QStringLiteral("%1|%2|").arg(_fan.metrics().cardWidth).arg(_fan.params().interactive);
    for (const auto& card : _fan.params().cards) {
        key += QString::fromStdString(card.code()) + (_fan.isDimmed(card) ? u'-' : u'+');
    }
    for (const auto& card : {_fan.selected(), _fan.hovered(), _fan.dragging(), _fan.leaving()}) {
        key += u'|' + (card ? QString::fromStdString(card->code()) : QString());
    }
    return key + QStringLiteral("|%1,%2|").arg(_fan.dragOffset().x()).arg(_fan.dragOffset().y()) +
           theme().name;
}

bool HandPiece::moving(qint64) const {
    return _fan.animating();
}

QRegion HandPiece::motionArea(qint64) const {
    return handArea();
}

std::optional<TableHit> HandPiece::hit(QPointF pos) const {
    return hitIf(_fan.cardAt(pos - origin()).has_value());
}

void HandPiece::mousePress(QPointF pos) {
    _fan.mousePress(pos - origin());
}

void HandPiece::mouseMove(QPointF pos, bool down) {
    _fan.mouseMove(pos - origin(), down);
}

void HandPiece::mouseRelease(QPointF pos) {
    _fan.mouseRelease(pos - origin());
}

std::optional<QPointF> HandPiece::cardPoint(Card card) const {
    if (!place().shown) return std::nullopt;
    for (const auto& placement : _fan.placements()) {
        if (placement.card != card) continue;
        const double w = _fan.metrics().cardWidth;
        // A point low on the card's visible strip: left of centre, where the next card does
        // not cover it.
        const QPointF local = placement.transform.map(QPointF(0.2 * w, 0.75 * 1.4 * w));
        return local + origin();
    }
    return std::nullopt;
}

std::optional<TableAccessItem> HandPiece::stop() {
    if (inputs().spectating) return std::nullopt;
    QRectF box = place().rect;
    // No cards yet: where a full hand comes.
    if (box.isEmpty()) {
        const double width = layout().size.width();
        box = QRectF(26, layout().handTop, std::max(0.0, width - 52),
                     std::max(0.0, layout().size.height() - 8 - layout().handTop));
    }
    auto play = [this] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        _fan.keyPress(enter);
    };
    TableAccessItem item{tr2(l10n(), u"Votre main", u"يدك"), QAccessible::List, box, true,
                         std::move(play)};
    item.tabGroup = TableAccessItem::TabGroup::hand;
    return item;
}

void HandPiece::report(std::vector<TableAccessItem>& items) {
    const double w = _fan.metrics().cardWidth;
    for (const auto& placement : _fan.placements()) {
        const Card card = placement.card;
        std::function<void()> play;
        if (_fan.params().interactive) {
            play = [this, card] {
                if (inputs().onPlay) inputs().onPlay(card);
            };
        }
        items.push_back({_fan.accessibleLabel(placement.index, l10n()), QAccessible::Button,
                         placement.transform.mapRect(QRectF(0, 0, w, 1.4 * w)).translated(origin()),
                         true, std::move(play), false});
    }
}

}  // namespace vorlen
