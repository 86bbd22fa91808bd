#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/bid_bar.h"
#include "app/ui/table/bid_chips.h"

namespace vorlen {
namespace {

BidOption suitOption(Suit suit, bool enabled) {
    return {BidAction::make(Bid::ofSuit(suit)), enabled};
}

BidOption textOption(BidAction action) {
    return {action, true};
}

// The bar the controllers publish after a coeur bid: trèfle to cœur taken, akwins legal.
BidBarView afterCoeur(bool withAkwins = true) {
    BidBarView view;
    view.options.push_back(textOption(BidAction::pass()));
    view.options.push_back(suitOption(Suit::trefle, false));
    view.options.push_back(suitOption(Suit::carreau, false));
    view.options.push_back(suitOption(Suit::coeur, false));
    view.options.push_back(suitOption(Suit::pique, true));
    view.options.push_back(textOption(BidAction::make(Bid::sans())));
    view.options.push_back(textOption(BidAction::make(Bid::tout())));
    if (withAkwins) {
        view.options.push_back(textOption(BidAction::akwins()));
    }
    return view;
}

TEST(BidBarTest, MeasuresScaleWithTheChipSide) {
    for (const double side : {46.0, 76.0}) {
        SCOPED_TRACE(side);
        const double c = side / 46;
        BidBar bar(afterCoeur(), side, Qt::LeftToRight);
        bar.layout({0, 0}, 900);
        const auto& r = bar.optionRects();
        EXPECT_DOUBLE_EQ(bar.scale(), c);
        // Chips: one line of four, `side` square, 8c apart, 8c under the title.
        EXPECT_DOUBLE_EQ(r[1].width(), side);
        EXPECT_NEAR(r[2].left() - r[1].right(), 8 * c, 1e-9);
        EXPECT_NEAR(r[1].top() - bar.titleRect().bottom(), 8 * c, 1e-9);
        EXPECT_DOUBLE_EQ(r[1].top(), r[4].top());
        // Buttons: 38c high, 8c under the chips, sharing a row of 340c with 6c gaps.
        EXPECT_NEAR(r[0].height(), 38 * c, 1e-9);
        EXPECT_NEAR(r[0].top() - r[1].bottom(), 8 * c, 1e-9);
        EXPECT_NEAR(r[7].right() - r[0].left(), 340 * c, 1e-9);
        EXPECT_NEAR(r[5].left() - r[0].right(), 6 * c, 1e-9);
        EXPECT_NEAR(r[0].width(), r[7].width(), 1e-9);
        EXPECT_NEAR(bar.rect().bottom(), r[0].bottom(), 1e-9);
        // Centred in the column between the 12-wide margins.
        EXPECT_NEAR(r[1].left() - 12, 900 - 12 - r[4].right(), 1e-9);
    }
}

TEST(BidBarTest, OnlyEnabledOptionsTakeTaps) {
    BidBar bar(afterCoeur(), 46, Qt::LeftToRight);
    bar.layout({0, 0}, 400);
    const auto& r = bar.optionRects();
    EXPECT_EQ(bar.actionAt(r[0].center()), BidAction::pass());
    EXPECT_EQ(bar.actionAt(r[3].center()), std::nullopt);  // coeur, already taken
    EXPECT_EQ(bar.actionAt(r[4].center()), BidAction::make(Bid::ofSuit(Suit::pique)));
    EXPECT_EQ(bar.actionAt(r[7].center()), BidAction::akwins());
    // The chip's rounded corner and the gap between buttons take nothing.
    EXPECT_EQ(bar.actionAt(r[4].topLeft() + QPointF(1, 1)), std::nullopt);
    EXPECT_EQ(bar.actionAt({(r[0].right() + r[5].left()) / 2, r[0].center().y()}), std::nullopt);
}

TEST(BidBarTest, RowsThatAreMissingLeaveNoGap) {
    BidBarView noAkwins = afterCoeur(false);
    BidBar three(noAkwins, 46, Qt::LeftToRight);
    three.layout({0, 0}, 900);
    EXPECT_NEAR(three.optionRects()[6].right() - three.optionRects()[0].left(), 340, 1e-9);

    BidBarView buttonsOnly;
    buttonsOnly.options.push_back(textOption(BidAction::pass()));
    BidBar onlyButtons(buttonsOnly, 46);
    onlyButtons.layout({0, 0}, 400);
    EXPECT_NEAR(onlyButtons.optionRects()[0].top() - onlyButtons.titleRect().bottom(), 8, 1e-9);

    BidBarView chipsOnly;
    chipsOnly.options.push_back(suitOption(Suit::pique, true));
    BidBar onlyChips(chipsOnly, 46);
    onlyChips.layout({0, 0}, 400);
    EXPECT_NEAR(onlyChips.rect().bottom(), onlyChips.optionRects()[0].bottom(), 1e-9);
}

TEST(BidBarTest, NarrowColumnsWrapTheChipsAndRightToLeftMirrors) {
    BidBar narrow(afterCoeur(), 46, Qt::LeftToRight);
    narrow.layout({0, 0}, 24 + 2 * 46 + 8);  // room for two chips per line
    const auto& r = narrow.optionRects();
    EXPECT_DOUBLE_EQ(r[1].top(), r[2].top());
    EXPECT_NEAR(r[3].top() - r[1].bottom(), 8, 1e-9);

    BidBar rtl(afterCoeur(), 46, Qt::RightToLeft);
    rtl.layout({0, 0}, 900);
    EXPECT_GT(rtl.optionRects()[1].left(), rtl.optionRects()[4].left());  // trèfle on the right
    EXPECT_GT(rtl.optionRects()[0].left(), rtl.optionRects()[7].left());  // pass on the right
}

TEST(BidPillTest, ShrinkWrapAndFitting) {
    const double text = BidPill::widthFor("Coinche 32") - 24;
    EXPECT_GT(text, 0);
    EXPECT_NEAR(BidPill::widthFor("Coinche 32", 76) - 48, 2 * text,
                0.1 * text);  // hinting is not linear
    EXPECT_DOUBLE_EQ(SuitBidChip::radiusFor(50), 14);
    EXPECT_DOUBLE_EQ(BidPill::radiusFor(38), 0.58 * 38);

    // A label far wider than its pill is scaled down: no ink outside the pill.
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        BidPill::paint(p, QRectF(50, 11, 100, 38), "Une étiquette beaucoup trop longue",
                       BidPillTone::high, VorlenTheme::classicCasino());
    }
    for (int y = 0; y < 60; ++y) {
        EXPECT_EQ(qAlpha(image.pixel(45, y)), 0);
        EXPECT_EQ(qAlpha(image.pixel(155, y)), 0);
    }
}

}  // namespace
}  // namespace vorlen
