#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>

#include "app/l10n/app_localizations.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/player_hand_fan_widget.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"
#include "tests/support/virtual_time.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

std::vector<Card> handOf(std::initializer_list<const char*> codes) {
    std::vector<Card> cards;
    for (const char* code : codes) cards.push_back(*cardFromCode(code));
    return cards;
}

class PlayerHandFanTest : public test::VirtualTimeTest {
protected:
    PlayerHandFanTest() {
        widget.resize(900, 400);
        show(handOf({"T7", "C9", "HJ", "SQ", "HA"}), false);
        advance(PlayerHandFan::kEntryMs);
    }

    void show(std::vector<Card> cards, bool interactive, std::vector<Card> legal = {}) {
        widget.setParams({std::move(cards), 100, 860, interactive, std::move(legal),
                          [this](Card card) { played.push_back(card); }});
    }
    PlayerHandFan& fan() { return widget.fan(); }
    const std::vector<Card>& cards() { return fan().params().cards; }

    // A point on card i that no neighbour covers: its visible left strip, or the middle of the
    // last card.
    QPoint on(int i) {
        const auto m = fan().metrics();
        const bool last = i == static_cast<int>(cards().size()) - 1;
        const double x = 0.5 * m.cardWidth + i * m.step + (last ? m.cardWidth / 2 : m.step / 2);
        return QPoint(qRound(x), qRound(m.height() - m.bottom(i) - 0.5 * m.cardWidth));
    }
    bool key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, k, modifiers, text);
        return fan().keyPress(event);
    }
    // QTest::mouseMove needs a shown window; the event itself is what the fan reads.
    void moveTo(QPoint to, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), widget.mapToGlobal(QPointF(to)),
                         Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }
    void drag(int i, int dy) {
        const QPoint from = on(i);
        QTest::mousePress(&widget, Qt::LeftButton, {}, from);
        moveTo(from + QPoint(0, dy), Qt::LeftButton);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, from + QPoint(0, dy));
    }

    PlayerHandFanWidget widget;
    std::vector<Card> played;
};

TEST_F(PlayerHandFanTest, CardsSitOnTheArchOnceTheEntryHasRun) {
    const auto m = fan().metrics();
    for (const auto& placement : fan().placements()) {
        const QPointF bottomCentre = placement.transform.map(QPointF(50, 140));
        EXPECT_NEAR(bottomCentre.x(), 0.5 * m.cardWidth + placement.index * m.step + 50, 1e-6);
        EXPECT_NEAR(bottomCentre.y(), m.height() - m.bottom(placement.index), 1e-6);
        EXPECT_DOUBLE_EQ(placement.opacity, 1.0);
    }
    EXPECT_FALSE(fan().animating());
    EXPECT_EQ(widget.sizeHint(), QSize(qRound(m.width()), qRound(m.height())));
}

TEST_F(PlayerHandFanTest, NotInteractiveATapSelectsAndASecondTapDeselects) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, on(1));
    EXPECT_EQ(fan().selected(), cards()[1]);
    EXPECT_FALSE(key(Qt::Key_Return));
    EXPECT_FALSE(key(Qt::Key_2));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, on(1));
    EXPECT_EQ(fan().selected(), std::nullopt);
    drag(2, -300);
    EXPECT_EQ(fan().dragging(), std::nullopt);
    EXPECT_TRUE(played.empty());
}

TEST_F(PlayerHandFanTest, InteractiveATapPlaysAndClearsTheSelection) {
    show(cards(), true);
    ASSERT_TRUE(key(Qt::Key_Right));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, on(3));
    EXPECT_EQ(played, handOf({"SQ"}));
    EXPECT_EQ(fan().selected(), std::nullopt);
    // The card stays until the caller sends a new hand, and can be played again.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, on(3));
    EXPECT_EQ(played, handOf({"SQ", "SQ"}));
}

TEST_F(PlayerHandFanTest, ADragPlaysOnlyPastSeventyPercentOfTheCardWidth) {
    show(cards(), true);
    drag(1, -69);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(fan().dragging(), std::nullopt);
    EXPECT_EQ(fan().dragOffset(), QPointF());
    drag(1, -71);
    EXPECT_EQ(played, handOf({"C9"}));
}

TEST_F(PlayerHandFanTest, ArrowKeysSelectWithoutWrappingWhetherOrNotItIsOurTurn) {
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(fan().selected(), cards().front());
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_EQ(fan().selected(), cards().front());
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(fan().selected(), std::nullopt);
    EXPECT_FALSE(key(Qt::Key_Escape));
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_EQ(fan().selected(), cards().back());
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(fan().selected(), cards().back());
    EXPECT_FALSE(key(Qt::Key_A));

    // Chosen before the turn, played with Enter when it comes.
    show(cards(), true);
    EXPECT_TRUE(key(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_EQ(played, handOf({"HA"}));
    EXPECT_EQ(fan().selected(), std::nullopt);
    EXPECT_FALSE(key(Qt::Key_Space));
}

TEST_F(PlayerHandFanTest, DigitsPlayByPositionOnEveryKeyboard) {
    show(cards(), true);
    EXPECT_TRUE(key(Qt::Key_2, Qt::NoModifier, QStringLiteral("2")));
    EXPECT_TRUE(key(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5")));
    EXPECT_TRUE(key(0x0663, Qt::NoModifier, QStringLiteral("\u0663")));  // Arabic-Indic three
    EXPECT_FALSE(key(Qt::Key_6, Qt::NoModifier, QStringLiteral("6")));   // only five cards
    EXPECT_FALSE(key(Qt::Key_9, Qt::NoModifier, QStringLiteral("9")));
    EXPECT_EQ(played, handOf({"C9", "HA", "HJ"}));

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    EXPECT_FALSE(fan().keyPress(release));
    show({}, true);
    EXPECT_FALSE(key(Qt::Key_Right));
}

TEST_F(PlayerHandFanTest, OnlyCardsOutsideAPartialLegalSetAreDimmedAndTheyStillPlay) {
    const auto hand = cards();
    struct Case {
        bool interactive;
        std::vector<Card> legal;
        int dimmed;
    };
    for (const Case& c : {Case{true, {hand[0], hand[3]}, 3}, Case{true, hand, 0}, Case{true, {}, 0},
                          Case{false, {hand[0]}, 0}}) {
        show(hand, c.interactive, c.legal);
        int dimmed = 0;
        for (const auto& placement : fan().placements()) {
            dimmed += placement.dimmed;
            EXPECT_DOUBLE_EQ(placement.opacity, 1.0);
        }
        EXPECT_EQ(dimmed, c.dimmed);
    }
    show(hand, true, {hand[0], hand[3]});
    QTest::mouseClick(&widget, Qt::LeftButton, {}, on(1));
    EXPECT_EQ(played, handOf({"C9"}));
    EXPECT_EQ(fan().accessibleLabel(1, AppLocalizationsFr()), QStringLiteral("C9 — irrégulière"));
    fan().setCardNamer(
        [](const AppLocalizations&, Card) { return QStringLiteral("Neuf de Carreau"); });
    EXPECT_EQ(fan().accessibleLabel(1, AppLocalizationsAr()),
              QStringLiteral("Neuf de Carreau — مخالفة"));
    EXPECT_EQ(fan().accessibleLabel(0, AppLocalizationsAr()), QStringLiteral("Neuf de Carreau"));
}

TEST_F(PlayerHandFanTest, DimmedCardsStayOpaqueSoTheCardsBeneathDoNotShowThrough) {
    test::LoadedCardArt art;
    const auto hand = cards();
    const auto render = [&](std::vector<Card> legal) {
        show(hand, true, std::move(legal));
        QImage image(fan().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fan().paint(painter);
        return image;
    };
    const QImage dimmed = render({hand[0]});
    const QImage plain = render({});
    // A dimmed card covers what lies beneath it (full alpha over a transparent image) and is
    // veiled; the legal card is drawn as before.
    for (int i : {1, 2}) {
        const QColor veiled = dimmed.pixelColor(on(i));
        EXPECT_EQ(veiled.alpha(), 255) << i;
        EXPECT_NE(veiled, plain.pixelColor(on(i))) << i;
    }
    EXPECT_EQ(dimmed.pixelColor(on(0)), plain.pixelColor(on(0)));
}

TEST_F(PlayerHandFanTest, EntryStaggersCardsAndRestartsOnlyAfterAnEmptyHand) {
    show({}, false);
    show(handOf({"T7", "T8", "T9", "T10", "TJ", "TQ", "TK", "TA"}), false);
    auto progressOf = [this](int i) {
        for (const auto& placement : fan().placements())
            if (placement.index == i) return placement.opacity;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(progressOf(0), 0.0);
    advance(37);
    EXPECT_GT(progressOf(0), 0.0);
    EXPECT_DOUBLE_EQ(progressOf(1), 0.0);  // 0.06 of 620 ms = 37.2 ms
    advance(1);
    EXPECT_GT(progressOf(1), 0.0);
    advance(PlayerHandFan::kEntryMs);
    EXPECT_DOUBLE_EQ(progressOf(7), 1.0);

    // A card played: the hand changes but the entry does not run again.
    show(handOf({"T7", "T8", "T9", "T10", "TJ", "TQ", "TK"}), false);
    EXPECT_DOUBLE_EQ(progressOf(6), 1.0);
}

TEST_F(PlayerHandFanTest, HoveredCardRisesAndASelectionLeavesWithItsCard) {
    moveTo(on(2), Qt::NoButton);
    EXPECT_EQ(fan().hovered(), cards()[2]);
    advance(PlayerHandFan::kLiftMs);
    const auto placements = fan().placements();
    const auto& top = placements.back();  // lifted cards are drawn last
    EXPECT_EQ(top.index, 2);
    EXPECT_TRUE(top.lifted);
    const auto m = fan().metrics();
    EXPECT_NEAR(top.transform.map(QPointF(50, 140)).y(), m.height() - m.bottom(2) - 30, 1e-6);
    EXPECT_NEAR(top.transform.map(QPointF(100, 140)).x() - top.transform.map(QPointF(0, 140)).x(),
                108, 1e-6);

    EXPECT_TRUE(key(Qt::Key_Left));  // selects the last card, HA
    show(handOf({"T7", "C9", "HJ", "SQ"}), false);
    EXPECT_EQ(fan().selected(), std::nullopt);
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(fan().selected(), cards().front());
}

// While a card may be played, the hand names ahead the places its cards will rest at once it has
// left: with their copies made, the frame after any legal play blits every tilted card, none is
// asked for a first time (and then resampled in that frame).
TEST_F(PlayerHandFanTest, AfterAnyLegalPlayEveryTiltedCardIsACopyMadeAhead) {
    test::LoadedCardArt art;
    const auto hand = cards();
    const auto paint = [&] {
        QImage image(fan().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fan().paint(painter);
    };
    for (const std::vector<Card>& legal :
         {std::vector<Card>{}, std::vector<Card>{hand[2], hand[3]}}) {
        for (size_t k = 0; k < hand.size(); ++k) {
            const bool playable =
                legal.empty() || std::find(legal.begin(), legal.end(), hand[k]) != legal.end();
            if (!playable) continue;
            SCOPED_TRACE(testing::Message() << legal.size() << " legal, played " << k);
            show(hand, true, legal);
            for (const auto& place : fan().placesAhead()) {
                CardFace(place.card).prepareTurn(place.width, 1.0, place.radians);
            }
            ASSERT_TRUE(test::allWorkLanded());
            art.pictures.turnsSeenOnce.clear();
            auto rest = hand;
            rest.erase(rest.begin() + static_cast<long>(k));
            show(rest, false);
            paint();
            EXPECT_TRUE(art.pictures.turnsSeenOnce.isEmpty());
            EXPECT_TRUE(art.pictures.turnsMaking.isEmpty());
        }
    }
}

// The copies of a whole turn fit the turned cards' budget: a hand of eight as a 1920 x 1080
// window shows it keeps, besides its own, those of every play, and none pushes out another.
TEST_F(PlayerHandFanTest, AWholeTurnsCopiesOfAFullHandFitTheirBudget) {
    test::LoadedCardArt art;
    const auto hand = handOf({"T7", "T9", "CA", "C10", "HK", "HQ", "SJ", "S8"});
    const auto paint = [&] {
        QImage image(fan().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fan().paint(painter);
    };
    const auto turn = [&](std::vector<Card> cards, bool interactive) {
        widget.setParams({std::move(cards), 140, 812, interactive, {}, {}});
    };
    turn(hand, true);
    advance(PlayerHandFan::kEntryMs);
    for (const auto& place : fan().placesAhead()) {
        CardFace(place.card).prepareTurn(place.width, 1.0, place.radians);
    }
    ASSERT_TRUE(test::allWorkLanded());
    art.pictures.turnsSeenOnce.clear();
    for (size_t k = 0; k < hand.size(); ++k) {
        SCOPED_TRACE(k);
        turn(hand, true);
        paint();
        auto rest = hand;
        rest.erase(rest.begin() + static_cast<long>(k));
        turn(rest, false);
        paint();
        EXPECT_TRUE(art.pictures.turnsSeenOnce.isEmpty());
    }
}

// The veils of a full hand at 1920 x 1080 fit their budget with those of where it rests once a
// card has left; the places it has left make room for the next.
TEST_F(PlayerHandFanTest, AFullHandsVeilsFitTheirBudgetTurnAfterTurn) {
    test::LoadedCardArt art;
    auto hand = handOf({"T7", "T9", "CA", "C10", "HK", "HQ", "SJ", "S8"});
    const auto paint = [&] {
        QImage image(fan().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fan().paint(painter);
    };
    for (; hand.size() > 1; hand.pop_back()) {
        SCOPED_TRACE(hand.size());
        widget.setParams({hand, 140, 812, false, {}, {}});
        advance(PlayerHandFan::kEntryMs);
        fan().prepareVeils(QTransform(), QTransform());
        ASSERT_TRUE(test::allWorkLanded());
        EXPECT_LE(art.pictures.veils.bytes(), PictureCaches::kVeilBudget);
        // Every card but the first dimmed: none of their veils was missed and asked for.
        widget.setParams({hand, 140, 812, true, {hand.front()}, {}});
        art.pictures.turnsSeenOnce.clear();
        paint();
        for (const QString& missed : art.pictures.turnsSeenOnce.keys()) {
            EXPECT_FALSE(missed.startsWith(QLatin1String("veil"))) << missed.toStdString();
        }
    }
}

// Filling a tilted card's veil costs a few hundred microseconds a card on every frame that
// repaints it: a resting veil is blitted from a bitmap, made ahead where the cards rest, with
// exactly the pixels of the fill.
TEST_F(PlayerHandFanTest, ARestingVeilIsABitmapOfTheFillsOwnPixelsMadeAhead) {
    test::LoadedCardArt art;
    const auto hand = cards();
    // The hand placed off the pixel grid, as the table places it.
    const QTransform toTable = QTransform::fromTranslate(13.3, 7.71);
    const auto paint = [&] {
        QImage image(fan().size().toSize() + QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x0E, 0x6B, 0x3C));
        QPainter painter(&image);
        painter.setTransform(toTable);
        fan().paint(painter);
        return image;
    };
    const auto settled = [&] { return test::allWorkLanded(); };
    show(hand, true, {hand[1]});
    // The cards' turned copies and the veils are made once asked for at two frames.
    paint();
    advance(16);
    paint();
    ASSERT_TRUE(settled());
    EXPECT_EQ(art.pictures.veils.size(), int(hand.size()) - 1);
    const QImage blitted = paint();
    EXPECT_TRUE(art.pictures.turnsMaking.isEmpty());
    art.pictures.veils = SpriteCache(PictureCaches::kVeilBudget);
    const QImage filled = paint();
    EXPECT_EQ(filled, blitted);

    // Made ahead where the cards rest: the frame that first dims them makes nothing.
    art.pictures.veils = SpriteCache(PictureCaches::kVeilBudget);
    show(hand, false);
    fan().prepareVeils(toTable, QTransform());
    ASSERT_TRUE(settled());
    EXPECT_EQ(art.pictures.veils.size(), int(hand.size()));
    show(hand, true, {hand[1]});
    art.pictures.turnsSeenOnce.clear();
    EXPECT_EQ(paint(), blitted);
    // Nothing was missed and asked for.
    EXPECT_TRUE(art.pictures.turnsSeenOnce.isEmpty());
}

}  // namespace
}  // namespace vorlen
