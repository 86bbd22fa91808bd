/*
 * Tests chat-bubble timing and sizing at the table. BubbleEntry remembers which text it shows and
 * since when, so its entry animation restarts only for a different text. entryScale maps elapsed
 * milliseconds to a scale that overshoots slightly before settling. ChatBubble caps its width and
 * keeps long text to two lines. ReactionPicker lays out eight emojis and maps a tap point back to
 * one of them.
 */
#include <gtest/gtest.h>

#include "app/theme/vorlen_theme.h"
#include "app/ui/table/chat_bubbles.h"

namespace vorlen {
namespace {

TEST(BubbleEntryTest, SameTextKeepsItsEntryAndANewTextReplays) {
    BubbleEntry entry;
    entry.show("👍", 1000);
    // The same text again does not restart the clock: at 1150 the elapsed time still counts from
    // 1000, giving 150.
    entry.show("👍", 1100);
    EXPECT_EQ(entry.elapsedMs(1150), 150);
    entry.show("🔥", 1200);
    EXPECT_EQ(entry.elapsedMs(1200), 0);
    // clear forgets the text, so showing "🔥" again afterwards counts as new and restarts at 1500.
    entry.clear();
    entry.show("🔥", 1500);
    EXPECT_EQ(entry.elapsedMs(1500), 0);
}

TEST(BubbleEntryTest, ScaleRisesFromPointSixWithAnOvershoot) {
    EXPECT_DOUBLE_EQ(BubbleEntry::entryScale(0), 0.6);
    EXPECT_DOUBLE_EQ(BubbleEntry::entryScale(220), 1.0);
    EXPECT_DOUBLE_EQ(BubbleEntry::entryScale(5000), 1.0);
    double peak = 0;
    // Samples every millisecond of the 220 ms entry to find the overshoot peak.
    for (int ms = 0; ms <= 220; ++ms) peak = std::max(peak, BubbleEntry::entryScale(ms));
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.05);
}

TEST(ChatBubbleTest, WidthIsCappedAndLongTextKeepsTwoLines) {
    const ChatBubble small("Salam");
    const ChatBubble longer(QString("Une phrase vraiment très longue ").repeated(20));
    EXPECT_LT(small.size().width(), ChatBubble::kMaxWidth);
    EXPECT_DOUBLE_EQ(longer.size().width(), ChatBubble::kMaxWidth);
    const ChatBubble two("Une phrase assez longue pour deux lignes au moins");
    // The very long text ends at the same height as a two-line text, so the lines are capped at
    // two.
    EXPECT_DOUBLE_EQ(longer.size().height(), two.size().height());
    EXPECT_GT(two.size().height(), small.size().height());
    // A line of a million characters is laid out like any long line.
    const ChatBubble huge(QString(1'000'000, u'w'));
    EXPECT_DOUBLE_EQ(huge.size().width(), ChatBubble::kMaxWidth);
}

TEST(ReactionPickerTest, EightEmojisInOrderAndTapsPickThem) {
    const auto& emojis = ReactionPicker::emojis();
    EXPECT_EQ(emojis[0], QString::fromUtf8("👍"));
    EXPECT_EQ(emojis[6], QString::fromUtf8("\u2764\uFE0F"));
    EXPECT_EQ(emojis[7], QString::fromUtf8("🤔"));
    ReactionPicker picker;
    picker.layout({100, 50});
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(picker.emojiAt(picker.itemRect(i).center()), emojis[static_cast<std::size_t>(i)]);
    }
    // One pixel inside the picker's origin falls in its padding, not on an emoji.
    EXPECT_EQ(picker.emojiAt({101, 51}), std::nullopt);  // the pill's padding
    EXPECT_EQ(picker.emojiAt({0, 0}), std::nullopt);
}

}  // namespace
}  // namespace vorlen
