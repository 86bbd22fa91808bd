/*
 * Tests for the rank badge, the rank progress caption, honour badges, their widgets and the player
 * tag chip. The static helpers (tierColors, sizeOf, visible, tooltip, caption, fill, emojiOf,
 * textOf) are checked directly from specs. RankBadgeWidget and HonorBadgeWidget are then checked
 * to take those same sizes and to show tooltip words as escaped plain text. FakeBoard feeds
 * AllHonorBadges and playerHonorBadge. PlayerTagChip runs on virtual time, so the copied mark's
 * lifetime can be stepped in milliseconds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>
#include <limits>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/players/honor_badges.h"
#include "app/ui/players/player_tag_chip.h"
#include "app/ui/players/rank_badge.h"
#include "app/ui/players/rank_progress.h"
#include "tests/support/virtual_time.h"

namespace vorlen {
namespace {

// Builds a placed rank from a server tier word, a title and a next title, with a fixed emoji.
// Fields not named, such as remaining, progress and nextAt, keep PlayerRankView's own defaults.
PlayerRankView placed(QString tier, QString title = "Pro", QString next = "") {
    return {.tier = tier, .title = title, .emoji = "🎯", .placed = true, .nextTitle = next};
}

// Each of the five server tier words gives a fixed start colour (the pair's first) in the classic
// casino theme, and "legend" ends on the theme's goldLight. Only the server's lowercase words
// match: "Pro" and the local word "expert" give no colours.
TEST(RankBadgeTest, ServerTierWordsPickTheirColours) {
    const auto& theme = VorlenTheme::classicCasino();
    const std::pair<const char*, QRgb> table[] = {
        {"beginner", 0xFF3E8E5A}, {"player", 0xFF3A6EA5}, {"skilled", 0xFF6A4FA3},
        {"pro", 0xFFA8792B},      {"elite", 0xFF1F8A93},
    };
    for (const auto& [tier, start] : table) {
        SCOPED_TRACE(tier);
        const auto colors = RankBadge::tierColors(tier, theme);
        ASSERT_TRUE(colors);
        EXPECT_EQ(colors->first.rgba(), start);
    }
    EXPECT_EQ(RankBadge::tierColors("legend", theme)->second, theme.goldLight);
    // The local tier names are another vocabulary: "expert" is no server tier.
    EXPECT_FALSE(RankBadge::tierColors("expert", theme));
    EXPECT_FALSE(RankBadge::tierColors("Pro", theme));
}

TEST(RankBadgeTest, VisibilitySizeAndTooltip) {
    const AppLocalizationsFr fr;
    // A spec without a rank has an empty size. An unplaced rank is visible only when the spec's
    // last flag is set, and its tooltip then counts the ranked games still needed.
    EXPECT_TRUE(RankBadge::sizeOf({std::nullopt, 13, true, true}).isEmpty());

    PlayerRankView unplaced{.tier = "beginner", .title = "Débutant", .emoji = "🌱", .remaining = 3};
    EXPECT_FALSE(RankBadge::visible({unplaced, 13, true, false}));
    ASSERT_TRUE(RankBadge::visible({unplaced, 13, true, true}));
    EXPECT_EQ(RankBadge::tooltip({unplaced, 13, true, true}, fr),
              "Encore 3 parties classées avant d'être classé");

    const RankBadgeSpec withNext{placed("pro", "Pro", "Élite"), 13, true, false};
    // Placed tooltips wrap the title and the next title in first-strong isolates (U+2068 …
    // U+2069), so each keeps its own direction inside French or Arabic text. A rank with no next
    // title shows its title alone.
    EXPECT_EQ(RankBadge::tooltip(withNext, fr),
              QString::fromUtf8("\u2068Pro\u2069 · prochain : \u2068Élite\u2069"));
    EXPECT_EQ(RankBadge::tooltip({placed("legend", "Légende"), 13, true, false}, fr), "Légende");
    EXPECT_EQ(RankBadge::tooltip(withNext, AppLocalizationsAr()),
              QString::fromUtf8("\u2068Pro\u2069 · التالية: \u2068Élite\u2069"));

    // A label widens the badge; everything scales with the size.
    const QSizeF small = RankBadge::sizeOf({placed("pro"), 13, false, false});
    const QSizeF labelled = RankBadge::sizeOf({placed("pro"), 13, true, false});
    const QSizeF big = RankBadge::sizeOf({placed("pro"), 26, true, false});
    // The label flag widens the badge. The second field scales everything: going from 13 to 26
    // must more than 1.7 times the height.
    EXPECT_GT(labelled.width(), small.width());
    EXPECT_GT(big.height(), 1.7 * labelled.height());
}

// The caption wraps the next title in a first-strong isolate and the gap in a left-to-right
// isolate (U+2066). With nextAt 1200 and rating 1180 the gap is 1200 − 1180 = 20.
TEST(RankProgressTest, CaptionAndClampedFill) {
    const AppLocalizationsFr fr;
    PlayerRankView rank = placed("skilled", "Habile", "Pro");
    rank.nextAt = 1200;
    EXPECT_EQ(RankProgress::caption(rank, 1180, fr),
              QString::fromUtf8("Vers \u2068Pro\u2069 : \u2066"
                                "20\u2069 points de classement"));
    // The server's numbers may be anything: the gap is counted wide.
    rank.nextAt = std::numeric_limits<int>::max();
    // The gap is computed wider than int: 2147483647 − (−5) = 2147483652, which would overflow 32
    // bits.
    EXPECT_TRUE(RankProgress::caption(rank, -5, fr).contains(QStringLiteral("2147483652")));
    // A rating is the one number the profile's pill shows too, never narrowed; a gap past the
    // 64-bit range stops at its end.
    const qint64 kLargest = std::numeric_limits<qint64>::max();
    EXPECT_EQ(RankProgress(rank, kLargest).ratingText(), QString::number(kLargest));
    const qint64 kLowest = std::numeric_limits<qint64>::min();
    // With the lowest qint64 rating the gap passes the 64-bit maximum and is clamped to it. With
    // nextAt at the int minimum and the largest rating, the gap is clamped to the 64-bit minimum.
    EXPECT_TRUE(RankProgress::caption(rank, kLowest, fr).contains(QString::number(kLargest)));
    rank.nextAt = std::numeric_limits<int>::min();
    EXPECT_TRUE(RankProgress::caption(rank, kLargest, fr).contains(QString::number(kLowest)));
    // Without a next threshold the caption is the fixed summit sentence. An unplaced rank ignores
    // all of this and counts its remaining games instead.
    rank.nextAt.reset();
    EXPECT_EQ(
        RankProgress::caption(rank, 1180, fr),
        QString::fromUtf8("Vous êtes au sommet — une Légende défend son rang, elle ne monte plus"));
    rank.placed = false;
    rank.remaining = 4;
    EXPECT_EQ(RankProgress::caption(rank, 1180, fr),
              QString::fromUtf8("Encore 4 parties classées pour obtenir votre rang"));

    // fill clamps progress into [0, 1]: 1.4 gives 1, −0.3 gives 0, and 0.25 passes unchanged.
    for (const auto& [progress, fill] : {std::pair{1.4, 1.0}, {-0.3, 0.0}, {0.25, 0.25}}) {
        rank.progress = progress;
        EXPECT_DOUBLE_EQ(RankProgress::fill(rank), fill);
    }
}

// A title that opens with an emoji and a blank splits into the two parts, while a title without a
// blank is returned whole by both emojiOf and textOf. An empty title, one with a leading blank, or
// no title at all is not visible.
TEST(HonorBadgeTest, TitleSplitsIntoEmojiAndWords) {
    EXPECT_EQ(HonorBadge::emojiOf(QString::fromUtf8("🏆 Roi de la table")), QString::fromUtf8("🏆"));
    EXPECT_EQ(HonorBadge::textOf(QString::fromUtf8("🏆 Roi de la table")), "Roi de la table");
    EXPECT_EQ(HonorBadge::emojiOf("Champion"), "Champion");
    EXPECT_EQ(HonorBadge::textOf("Champion"), "Champion");
    EXPECT_FALSE(HonorBadge::visible({QString(""), 13, true}));
    EXPECT_FALSE(HonorBadge::visible({QString(" leading blank"), 13, true}));
    EXPECT_FALSE(HonorBadge::visible({std::nullopt, 13, true}));
}

// Player p1 holds two honour ids, "gone" first (it has no category) and then "wins" (it has a
// title). Every other player holds none.
class FakeBoard : public HonorBoardSource {
public:
    QStringList honorIdsOf(const QString& playerId) const override {
        return playerId == "p1" ? QStringList{"gone", "wins"} : QStringList{};
    }
    std::optional<QString> categoryTitle(const QString& id) const override {
        if (id == "wins") return QString::fromUtf8("🏆 Roi des victoires");
        return std::nullopt;
    }
};

// AllHonorBadges keeps one badge per id, including one whose category is missing; that badge
// simply stays invisible. A null board or an empty player id gives no badges. playerHonorBadge
// looks only at the first id, so p1 shows none.
TEST(HonorBadgeTest, PlayerBadgesReadTheBoard) {
    FakeBoard board;
    AllHonorBadges all(&board, "p1");
    ASSERT_EQ(all.badges().size(), 2u);
    EXPECT_FALSE(HonorBadge::visible(all.badges()[0]));
    EXPECT_TRUE(HonorBadge::visible(all.badges()[1]));
    EXPECT_GT(all.heightForWidth(300), 0);
    EXPECT_TRUE(AllHonorBadges(nullptr, "p1").badges().empty());
    EXPECT_TRUE(AllHonorBadges(&board, "").badges().empty());

    // The top honour is the first id, which names no category here: no badge.
    EXPECT_FALSE(HonorBadge::visible(playerHonorBadge(&board, "p1")));
    EXPECT_FALSE(HonorBadge::visible(playerHonorBadge(nullptr, "p1")));
}

// Rounds each dimension up, since a widget must cover a fractional badge size: for example 20.3 ×
// 12.5 becomes 21 × 13.
QSize wholeSize(QSizeF size) {
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

// The tip shown after a help event over `widget`. A tip put up before ("none") stays when the
// widget shows none: a hidden tip lingers a moment, so its text says nothing.
QString tooltipOver(QWidget& widget) {
    const QPoint global = widget.mapToGlobal(QPoint(2, 2));
    QToolTip::showText(global, QStringLiteral("none"), &widget);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), global);
    QApplication::sendEvent(&widget, &help);
    return QToolTip::text();
}

// The words on a badge are the server's: the widgets take the badge's size and show the words
// in the tooltip as plain text, never as markup.
TEST(BadgeWidgetTest, SizeFollowsTheSpecAndWordsStayPlainText) {
    // The titles carry markup. If the tooltip were read as rich text the tags would vanish, so
    // finding "&lt;" in the shown text proves the words went through Qt::convertFromPlainText.
    const RankBadgeSpec rankSpec{placed("pro", "<b>Pro</b>"), 13, true, false};
    const HonorBadgeSpec honorSpec{QString::fromUtf8("🏆 <i>Roi</i>"), 12, true};
    RankBadgeWidget rank(rankSpec);
    HonorBadgeWidget honor(honorSpec);
    const struct {
        QWidget* widget;
        QSizeF size;
        QString words;
    } cases[] = {
        {&rank, RankBadge::sizeOf(rankSpec), RankBadge::tooltip(rankSpec, AppText::current())},
        {&honor, HonorBadge::sizeOf(honorSpec), *honorSpec.categoryTitle},
    };
    for (const auto& badge : cases) {
        badge.widget->show();
        EXPECT_EQ(badge.widget->size(), wholeSize(badge.size));
        const QString shown = tooltipOver(*badge.widget);
        EXPECT_EQ(shown, Qt::convertFromPlainText(badge.words));
        EXPECT_TRUE(shown.contains("&lt;")) << shown.toStdString();
    }

    // A badge that shows nothing takes no room, also in a layout that held it shown, and has
    // no tooltip.
    PlayerRankView unplaced = placed("pro");
    unplaced.placed = false;
    // An unplaced rank with the last flag false is invisible. setSpec must then collapse the
    // widget to zero, with minimum and maximum at zero too, so a layout that held it shown cannot
    // stretch it back.
    rank.setSpec({unplaced, 13, true, false});
    EXPECT_EQ(rank.size(), QSize(0, 0));
    EXPECT_EQ(rank.minimumSize(), QSize(0, 0));
    EXPECT_EQ(rank.maximumSize(), QSize(0, 0));
    EXPECT_EQ(tooltipOver(rank), "none");
    HonorBadgeWidget none({std::nullopt, 12, true});
    none.show();
    EXPECT_EQ(none.sizeHint(), QSize(0, 0));
    EXPECT_EQ(tooltipOver(none), "none");
    QToolTip::hideText();
}

// The virtual-time fixture lets advance() move timers forward by exact milliseconds without
// waiting.
class TagChipTest : public test::VirtualTimeTest {};

// The mark's lifetime counts from the first copy. The second copy at 500 ms does not restart it,
// so the mark is still on at 1399 ms and gone at 1400 ms. At 2000 ms, 1500 ms after the second
// copy, it is still off.
TEST_F(TagChipTest, EarliestCopyDecidesWhenTheMarkGoes) {
    PlayerTagChip chip("AB12CD");
    // The clipboard is cleared before each click, so its text proves every click writes the tag
    // again with a '#' in front.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "#AB12CD");
    EXPECT_TRUE(chip.copied());
    advance(500);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "#AB12CD");
    advance(899);
    EXPECT_TRUE(chip.copied());
    advance(1);
    EXPECT_FALSE(chip.copied());  // 1400 ms after the first copy
    advance(600);
    EXPECT_FALSE(chip.copied());
}

}  // namespace
}  // namespace vorlen
