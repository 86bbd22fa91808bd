#include <gtest/gtest.h>
#include <QLayout>

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/l10n/app_localizations.h"
#include "app/net/api_exception.h"
#include "app/net/reply_decoding.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/competition/honor_board_section.h"
#include "app/ui/home/category_card.h"
#include "app/ui/home/content_strip.h"
#include "app/ui/home/home_screen.h"
#include "app/ui/home/player_bar.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/text_measures.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/players/diamonds_pill.h"
#include "tests/support/home_fixture.h"
#include "tests/support/ink_contrast.h"
#include "tests/support/long_texts.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

using test::runSync;

constexpr const char* kTwoOfThree =
    R"({"limit": 3, "used": 1, "remaining": 2, "canPlay": true, "bonus": 0})";
constexpr const char* kNoneLeft =
    R"({"limit": 5, "used": 5, "remaining": 0, "canPlay": false, "bonus": 3})";

class HomeScreenTest : public test::HomeTest {
protected:
    HomeScreenTest() {
        useLanguage(false);  // Arabic and right to left, whatever an earlier test left
        loadSession();
    }

    HomeScreen& open(QSize size) {
        frame.resize(size);
        home = new HomeScreen(frame.scope(), [this](HomeEntry entry) { ran << entry; });
        navigator().setRoot(home);
        settle();
        return *home;
    }

    QList<HomeEntry> ran;
    HomeScreen* home = nullptr;
};

TEST_F(HomeScreenTest, SignedOutShowsTheGuestBarAndNoAccountData) {
    settings.setName(QStringLiteral("Sami"));
    HomeScreen& screen = open({400, 820});
    PlayerBar& bar = screen.playerBar();
    EXPECT_EQ(bar.nameLabel()->text(), "Sami");
    EXPECT_EQ(bar.secondLine()->text(), QStringLiteral("غير متصل"));
    EXPECT_TRUE(bar.signInButton()->isVisible());
    EXPECT_EQ(bar.signInButton()->text(), QStringLiteral("دخول"));
    EXPECT_FALSE(bar.purse()->isVisible());
    EXPECT_FALSE(bar.bell()->isVisible());
    EXPECT_FALSE(bar.vipPill()->isVisible());
    EXPECT_FALSE(screen.card(HomeEntry::playOnline).trailing());
    EXPECT_EQ(screen.card(HomeEntry::playOnline).subtitle(),
              QStringLiteral("مع لاعبين حقيقيّين — يتطلّب دخولًا"));
    // The strip had no content to show: it takes no room.
    EXPECT_FALSE(screen.contentStrip().isVisible());
}

// At phone width the tag gives way with an ellipsis: no letter is cut at the edge of its
// line, in either language.
TEST_F(HomeScreenTest, APhoneWidthBarShortensTheTagWithoutCuttingALetter) {
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "ar");
        useLanguage(french);
        HomeScreen& screen = open({400, 820});
        signIn({.vip = true, .playLimit = kTwoOfThree, .unread = 5, .name = "أحمد ولد محمد"});
        QWidget* tag = screen.playerBar().secondLine();
        ASSERT_GT(tag->fontMetrics().horizontalAdvance("#VR7Q2"), tag->width());
        const QImage ink = tag->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The tag reads left to right from the reading start: a letter cut in half would touch
        // the edge the text runs over, the right in French, the left in Arabic.
        const int edge = french ? ink.width() - 1 : 0;
        const QRgb background = ink.pixel(ink.width() / 2, 0);
        int edgeInk = 0;
        for (int y = 0; y < ink.height(); ++y) edgeInk += ink.pixel(edge, y) != background ? 1 : 0;
        EXPECT_EQ(edgeInk, 0);
        runSync(session.signOut());
        settle();
    }
}

// A balance not read since a purchase whose answer was lost has a muted number in the purse,
// until a read gets through.
TEST_F(HomeScreenTest, ThePurseMutesABalanceNotReadSinceALostAnswer) {
    HomeScreen& screen = open({1280, 800});
    signIn({.playLimit = kTwoOfThree});  // every read a purchase's outcome waits for answers
    DiamondsPill& purse = *screen.playerBar().purse();
    const VorlenTheme& theme = VorlenTheme::of(&purse);
    const auto inkIs = [&](const QColor& colour) {
        return test::colourDistance(test::numberInk(purse), colour) < 40;
    };
    EXPECT_TRUE(inkIs(theme.textPrimary));

    backend.on("POST", "/me/tickets/buy", test::ScriptedReply::drop());
    backend.on("GET", "/me/wallet", test::ScriptedReply::json(503, "{}"));
    EXPECT_THROW(runSync(session.buyTicket(QStringLiteral("t24"))), UnconfirmedChange);
    settle();
    EXPECT_EQ(purse.balance(), 1250);  // as held
    EXPECT_TRUE(inkIs(theme.textMuted));

    backend.on("GET", "/me/wallet", test::ok(R"({"diamonds": 1130})"));
    session.checkAgain();
    ASSERT_TRUE(test::until([&] { return !session.changeUnknown(); }));
    settle();
    EXPECT_EQ(purse.balance(), 1130);
    EXPECT_TRUE(inkIs(theme.textPrimary));
}

TEST_F(HomeScreenTest, SignedInShowsVipCountersAndForgetsThemAfterSignOut) {
    HomeScreen& screen = open({1280, 800});
    signIn({.vip = true, .playLimit = kTwoOfThree, .unread = 100, .unreadMessages = 7});
    PlayerBar& bar = screen.playerBar();
    EXPECT_EQ(bar.nameLabel()->text(), "Salem");
    EXPECT_TRUE(bar.vipPill()->isVisible());
    EXPECT_TRUE(bar.framed());
    EXPECT_EQ(bar.ratingChip()->text(), QStringLiteral("★ 1375"));
    EXPECT_EQ(bar.secondLine()->text(), "#VR7Q2");
    EXPECT_EQ(bar.purse()->balance(), 1250);
    EXPECT_FALSE(bar.signInButton()->isVisible());
    EXPECT_EQ(bar.bell()->count(), 100);
    EXPECT_EQ(screen.nav().button(3)->item().badge, 7);
    EXPECT_EQ(screen.card(HomeEntry::vip).subtitle(),
              QStringLiteral("اشتراكُك قائم — مزاياك كلُّها معك"));
    ASSERT_EQ(screen.card(HomeEntry::playOnline).trailing(), &screen.playCounter());
    EXPECT_EQ(screen.playCounter().text(), "2/3");
    EXPECT_FALSE(screen.playCounter().exhausted());

    // The controller keeps the VIP end and the allowance after a sign-out; the screen does not
    // show another account's data to whoever uses the machine next.
    test::runSync(session.signOut());
    settle();
    EXPECT_FALSE(bar.vipPill()->isVisible());
    EXPECT_FALSE(bar.framed());
    EXPECT_FALSE(screen.card(HomeEntry::playOnline).trailing());
    EXPECT_FALSE(screen.card(HomeEntry::vip).trailing());
    EXPECT_EQ(screen.nav().button(3)->item().badge, 0);
    EXPECT_TRUE(bar.signInButton()->isVisible());
}

// The VIP frame is a large picture: only a player who shows it pays for its decoding.
TEST_F(HomeScreenTest, TheVipFrameIsDecodedOnlyOnceAVipShowsIt) {
    PictureCaches pictures;
    frame.scope().pictures = &pictures;
    HomeScreen& screen = open({1280, 800});
    const QString frameAsset = QStringLiteral("assets/VIP/frame_gold_round.png");
    const SpriteCache& assets = pictures.assets;
    settle();
    EXPECT_FALSE(assets.contains(frameAsset));

    signIn({.vip = true, .playLimit = kTwoOfThree});
    ASSERT_TRUE(test::until([&] { return assets.contains(frameAsset); }));
    auto* overlay = screen.playerBar().findChild<QWidget*>(QStringLiteral("vipFrame"));
    ASSERT_TRUE(overlay && overlay->isVisible());
    const QImage drawn = overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) opaque += qAlpha(drawn.pixel(x, y)) == 255;
    EXPECT_GT(opaque, drawn.width() * drawn.height() / 10);  // the gold ring is painted
    frame.scope().pictures = nullptr;
}

TEST_F(HomeScreenTest, AnExhaustedAllowanceReadsInRed) {
    HomeScreen& screen = open({1280, 800});
    signIn({.playLimit = kNoneLeft});
    EXPECT_EQ(screen.playCounter().text(), "0/5");
    EXPECT_TRUE(screen.playCounter().exhausted());
    EXPECT_EQ(screen.card(HomeEntry::playOnline).subtitle(),
              QStringLiteral("انتهت لعباتُك اليوم — تعود غدًا"));
    const QImage picture = screen.playCounter().grab().toImage();
    const QColor ink = picture.pixelColor(picture.width() / 2, 1);  // the border
    const QColor danger = VorlenTheme::classicCasino().danger;
    EXPECT_NEAR(ink.red(), danger.red(), 40);
    EXPECT_LT(ink.green(), danger.green() + 40);
}

TEST_F(HomeScreenTest, TheOnlineTitleKeepsToOneLineAndClearOfTheAllowancePill) {
    constexpr const char* kFiveOfFive =
        R"({"limit": 5, "used": 0, "remaining": 5, "canPlay": true, "bonus": 0})";
    for (const bool french : {true, false}) {
        for (const QSize size : {QSize(1280, 800), QSize(720, 800)}) {
            SCOPED_TRACE((french ? "fr " : "ar ") + std::to_string(size.width()));
            useLanguage(french);
            HomeScreen& screen = open(size);
            signIn({.playLimit = kFiveOfFive});
            const CategoryCard& card = screen.card(HomeEntry::playOnline);
            ASSERT_EQ(card.trailing(), &screen.playCounter());
            ASSERT_EQ(screen.playCounter().text(), "5/5");
            // Whole, on one line, with every line of the card inside it once the page is laid
            // out again.
            EXPECT_EQ(card.shownTitle(), card.text());
            EXPECT_TRUE(test::until([&] {
                settle();
                return card.height() >= card.heightForWidth(card.width());
            })) << card.height()
                << " < " << card.heightForWidth(card.width());
            // The pill stands inside the card: on the title's line when the title fits beside
            // it, else under the text.
            const QRect pill = screen.playCounter().geometry();
            EXPECT_TRUE(card.rect().contains(pill));
            if (!card.trailingBeside(card.width())) {
                EXPECT_GT(pill.top(), card.height() / 2);
            }
        }
    }
}

// Walks the home's one list of entries, so that an entry added there is tried here too.
TEST_F(HomeScreenTest, EveryControlRunsItsAction) {
    HomeScreen& screen = open({1280, 800});
    signIn({.playLimit = kTwoOfThree, .unread = 2});
    const auto controlOf = [&screen](const HomeEntryRow& row, int navIndex) -> QWidget* {
        switch (row.place) {
            case HomePlace::card:
            case HomePlace::primaryCard:
                return &screen.card(row.entry);
            case HomePlace::nav:
                return screen.nav().button(navIndex);
            case HomePlace::playerBar:
                switch (row.entry) {
                    case HomeEntry::profile:
                        return screen.playerBar().identity();
                    case HomeEntry::notifications:
                        return screen.playerBar().bell();
                    case HomeEntry::settings:
                        return screen.playerBar().settingsButton();
                    default:
                        return nullptr;
                }
        }
        return nullptr;
    };
    int navIndex = 0;
    int tried = 0;
    for (const HomeEntryRow& row : homeEntries()) {
        SCOPED_TRACE(int(row.entry));
        QWidget* control = controlOf(row, navIndex);
        if (row.place == HomePlace::nav) ++navIndex;
        if (!row.route) continue;  // the home itself
        ASSERT_TRUE(control) << "the home shows no control for this entry";
        ran.clear();
        ASSERT_TRUE(control->isVisible());
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        EXPECT_EQ(ran, QList{row.entry});
        ++tried;
    }
    EXPECT_EQ(tried, 13);
    // "Accueil" is the current item: a tap does nothing and it stays selected.
    ran.clear();
    QTest::mouseClick(screen.nav().button(0), Qt::LeftButton);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(screen.nav().button(0)->isChecked());
    EXPECT_FALSE(screen.nav().button(4)->isChecked());
}

TEST_F(HomeScreenTest, TheSignInButtonOfAGuestRunsOnlinePlay) {
    HomeScreen& screen = open({400, 820});
    QTest::mouseClick(screen.playerBar().signInButton(), Qt::LeftButton);
    EXPECT_EQ(ran, QList{HomeEntry::playOnline});
}

TEST_F(HomeScreenTest, TheWindowShapeChoosesBarRailAndColumns) {
    const struct {
        QSize size;
        HomeNav::Shape nav;
        int navWidth;  // the rail's panel, without its outer margin; 0 for the bar
        bool sideColumn;
        bool cardsInPairs;
    } cases[] = {
        {{400, 820}, HomeNav::Shape::BottomBar, 0, false, false},
        {{1200, 400}, HomeNav::Shape::BottomBar, 0, false, false},
        {{800, 600}, HomeNav::Shape::CompactRail, HomeNav::kCompactRailWidth, false, true},
        {{1080, 700}, HomeNav::Shape::Rail, HomeNav::kRailWidth, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        HomeScreen& screen = open(c.size);
        EXPECT_EQ(screen.nav().shape(), c.nav);
        if (c.navWidth) {
            EXPECT_EQ(screen.nav().width() - 12, c.navWidth);
        }
        EXPECT_EQ(screen.sideColumn(), c.sideColumn);
        const QRect quick = screen.card(HomeEntry::quickPlay).geometry();
        const QRect online = screen.card(HomeEntry::playOnline).geometry();
        EXPECT_EQ(quick.top() == online.top(), c.cardsInPairs);
        if (c.cardsInPairs) {
            EXPECT_EQ(quick.width(), online.width());
        }
        if (c.nav == HomeNav::Shape::BottomBar) {
            EXPECT_EQ(screen.nav().geometry().bottom(), screen.height() - 1);
            EXPECT_EQ(screen.nav().width(), screen.width());
        }
    }
}

TEST_F(HomeScreenTest, TheRailStandsAtTheLeadingEdgeAndTheBellBadgeStaysTopLeft) {
    signIn({.unread = 3});
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "ar");
        useLanguage(french);
        HomeScreen& screen = open({1280, 800});
        const QRect rail = screen.nav().geometry();
        if (french) {
            EXPECT_EQ(rail.left(), 0);
        } else {
            EXPECT_EQ(rail.right(), screen.width() - 1);
        }
        // The "Accueil" item is gold on its light gold frame, at the leading side.
        const QImage shot = screen.grab().toImage();
        const QRect homeItem = screen.nav().button(0)->geometry().translated(rail.topLeft());
        const QColor glyphSide = shot.pixelColor(
            french ? homeItem.left() + 26 : homeItem.right() - 26, homeItem.center().y());
        EXPECT_GT(glyphSide.red(), 150) << glyphSide.name().toStdString();
        // The bell's count badge is red at the physical top left in both languages.
        const QImage bell = screen.playerBar().bell()->grab().toImage();
        const QColor badge = bell.pixelColor(7, 14);
        EXPECT_GT(badge.red(), 150);
        EXPECT_LT(badge.green(), 120);
        EXPECT_EQ(screen.card(HomeEntry::quickPlay).text(),
                  french ? QStringLiteral("Partie rapide") : QStringLiteral("لعب سريع"));
    }
}

TEST_F(HomeScreenTest, APressedCardShrinksAndTheFriendsBadgeSitsAtTheTrailingTop) {
    HomeScreen& screen = open({1280, 800});
    CategoryCard& card = screen.card(HomeEntry::missions);
    QTest::mousePress(&card, Qt::LeftButton, {}, card.rect().center());
    EXPECT_DOUBLE_EQ(card.scale(), CategoryCard::kPressedScale);
    QTest::mouseRelease(&card, Qt::LeftButton, {}, card.rect().center());
    EXPECT_DOUBLE_EQ(card.scale(), 1.0);

    signIn({.unreadMessages = 150});
    HomeNavButton* friends = screen.nav().button(3);
    EXPECT_EQ(friends->item().badge, 150);
    // Arabic: the badge is to the left of the icon's top; the icon is 14 from the right edge.
    const QImage shot = friends->grab().toImage();
    const int iconLeft = friends->width() - 14 - 24;
    const QColor badge = shot.pixelColor(iconLeft - 2, friends->height() / 2 - 12 - 4 + 6);
    EXPECT_GT(badge.red(), 150) << badge.name().toStdString();
}

// Which way the chevron in `box` of `shot` points: -1 left, 1 right, 0 when no chevron shows.
// Its tip is the ink furthest out on the glyph's middle row.
int chevronDirection(const QImage& shot, const QRect& box) {
    const QColor ground = shot.pixelColor(box.topLeft());
    auto ink = [&](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return qAbs(c.lightness() - ground.lightness()) > 60;
    };
    int top = -1;
    int bottom = -1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!ink(x, y)) continue;
            if (top < 0) top = y;
            bottom = y;
            break;
        }
    }
    if (top < 0 || bottom - top < 4) return 0;
    auto leftmost = [&](int y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (ink(x, y)) return x;
        }
        return box.right();
    };
    const int middle = leftmost((top + bottom) / 2);
    const int end = leftmost(top + 1);
    return middle < end ? -1 : middle > end ? 1 : 0;
}

TEST_F(HomeScreenTest, CardChevronsPointTowardsTheEndOfTheLine) {
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "ar");
        useLanguage(french);
        HomeScreen& screen = open({1280, 800});
        for (const auto which : {HomeEntry::quickPlay, HomeEntry::missions}) {
            CategoryCard& card = screen.card(which);
            const QImage shot = card.grab().toImage();
            // The chevron's 20 px box, 16 px in from the card's end (and 1 px of edge).
            const int y = card.height() / 2 - 10;
            const QRect box =
                french ? QRect(card.width() - 1 - 16 - 20, y, 20, 20) : QRect(1 + 16, y, 20, 20);
            EXPECT_EQ(chevronDirection(shot, box), french ? 1 : -1);
        }
    }
}

TEST_F(HomeScreenTest, TheStripShowsWhatItReceivedAndAdvancesEveryFiveSeconds) {
    HomeScreen& screen = open({800, 600});
    ContentStrip& strip = screen.contentStrip();
    strip.setContent({{{"/img/a.png"}, {""}, {"/img/c.png"}},
                      {{"<b>Nouveau</b>", "Un corps long"}, {"Deux", "Autre"}}});
    settle();
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.carousel().count(), 3);
    EXPECT_FALSE(strip.carousel().pageView(1)->isVisible());  // the empty path: a blank page
    EXPECT_EQ(strip.newsCard().news().title, "<b>Nouveau</b>");
    EXPECT_TRUE(strip.autoAdvancing());
    QList<int> pages;
    for (int i = 0; i < 4; ++i) {
        advance(ContentStrip::kInterval);
        pages << strip.carousel().page();
    }
    EXPECT_EQ(pages, (QList<int>{1, 2, 0, 1}));

    strip.setContent({{{"/img/a.png"}}, {}});
    EXPECT_FALSE(strip.autoAdvancing());
    EXPECT_FALSE(strip.newsCard().isVisible());
    strip.setContent({});
    EXPECT_FALSE(strip.isVisible());
}

// Under another page the carousel cannot move: its timer stops rather than wake the window
// every five seconds for nothing, and starts again when the home shows.
TEST_F(HomeScreenTest, TheStripsTimerRestsUnderAnotherPage) {
    HomeScreen& screen = open({800, 600});
    ContentStrip& strip = screen.contentStrip();
    navigator().push(new QWidget);
    settle();
    strip.setContent({{{"/img/a.png"}, {"/img/b.png"}, {"/img/c.png"}}, {}});
    EXPECT_FALSE(strip.autoAdvancing());
    navigator().pop();
    settle();
    EXPECT_TRUE(strip.autoAdvancing());
    navigator().push(new QWidget);
    settle();
    EXPECT_FALSE(strip.autoAdvancing());
    advance(3 * ContentStrip::kInterval);
    EXPECT_EQ(strip.carousel().page(), 0);
    navigator().pop();
    settle();
    advance(ContentStrip::kInterval);
    EXPECT_EQ(strip.carousel().page(), 1);
}

TEST_F(HomeScreenTest, TheNewsSheetListsEveryItemAsPlainText) {
    HomeScreen& screen = open({800, 600});
    ContentStrip& strip = screen.contentStrip();
    strip.setContent({{}, {{"<b>Un</b>", "Premier corps"}, {"Deux", "Second corps"}}});
    settle();
    QTest::mouseClick(&strip.newsCard(), Qt::LeftButton);
    settle();
    ASSERT_EQ(navigator().topKind(), Navigator::Kind::Sheet);
    const PlainLabel* heading = navigator().top()->findChild<PlainLabel*>();
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), QStringLiteral("آخر الأخبار"));
    QStringList texts;
    for (const Paragraph* paragraph : navigator().top()->findChildren<Paragraph*>())
        texts << paragraph->text();
    EXPECT_EQ(texts, (QStringList{"<b>Un</b>", "Premier corps", "Deux", "Second corps"}));
    // The sheet stands on the surface colour, which shows in its bottom margin.
    QWidget* sheet = navigator().top();
    const QImage shot = frame.grab().toImage();
    const QPoint inside = sheet->mapTo(&frame, QPoint(sheet->width() / 2, sheet->height() - 2));
    EXPECT_EQ(shot.pixelColor(inside).name(), VorlenTheme::of(sheet).surface.name());
}

// Every item of a long list built at the tap held the window for a minute and more: the sheet
// makes the items in view, and the rest as it is scrolled to them, to the last.
TEST_F(HomeScreenTest, TheNewsSheetMakesItsItemsAsTheyComeIntoView) {
    HomeScreen& screen = open({800, 600});
    ContentStrip& strip = screen.contentStrip();
    QList<NewsView> news;
    for (int i = 0; i < HomeContent::kMostNews; ++i)
        news.append({QString::number(i), QStringLiteral("Corps %1").arg(i)});
    strip.setContent({{}, news});
    settle();
    QTest::mouseClick(&strip.newsCard(), Qt::LeftButton);
    settle();
    ASSERT_EQ(navigator().topKind(), Navigator::Kind::Sheet);
    auto* sheet = qobject_cast<QScrollArea*>(navigator().top());
    ASSERT_TRUE(sheet);
    const auto titles = [&] {
        QStringList out;
        for (const Paragraph* paragraph : sheet->findChildren<Paragraph*>())
            if (!paragraph->text().startsWith(u"Corps")) out << paragraph->text();
        return out;
    };
    // The heading and the first items, filling the sheet and no more than a few pages of it.
    const QStringList first = titles();
    EXPECT_EQ(first.value(0), "0");
    EXPECT_LT(first.size(), HomeContent::kMostNews / 2);
    EXPECT_GT(sheet->widget()->height(), sheet->viewport()->height());
    QScrollBar* bar = sheet->verticalScrollBar();
    for (int i = 0; i < HomeContent::kMostNews && titles().size() < HomeContent::kMostNews; ++i) {
        bar->setValue(bar->maximum());
        settle();
    }
    const QStringList all = titles();
    ASSERT_EQ(all.size(), HomeContent::kMostNews);
    EXPECT_EQ(all.back(), QString::number(HomeContent::kMostNews - 1));
}

// News bodies of thousands of letters, each its own, are laid out once for each width they
// are measured at: the sheet scrolled back from its end, painted and laid out again lays out
// none of them again.
TEST_F(HomeScreenTest, TheNewsSheetLaysOutLongBodiesOncePerWidth) {
    HomeScreen& screen = open({800, 600});
    ContentStrip& strip = screen.contentStrip();
    QList<NewsView> news;
    for (int i = 0; i < 24; ++i)
        news.append({QString::number(i), test::freshWords(decode::kMaxBodyLength)});
    strip.setContent({{}, news});
    settle();
    const qint64 before = TextMeasures::shaped();
    QTest::mouseClick(&strip.newsCard(), Qt::LeftButton);
    settle();
    auto* sheet = qobject_cast<ListView*>(navigator().top());
    ASSERT_TRUE(sheet);
    QScrollBar* bar = sheet->verticalScrollBar();
    while (sheet->itemsToMake() > 0) {
        bar->setValue(bar->maximum());
        settle();
    }
    const qint64 made = TextMeasures::shaped() - before;
    EXPECT_GE(made, news.size());

    for (int value = bar->maximum(); value > 0; value -= bar->pageStep()) {
        bar->setValue(value);
        sheet->viewport()->repaint();
    }
    sheet->widget()->layout()->invalidate();
    settle();
    EXPECT_EQ(TextMeasures::shaped() - before, made);
}

TEST_F(HomeScreenTest, GuestsSeeTheWeeksHonourBoard) {
    backend.on("GET", "/honors",
               test::ok(R"({"week": "2026-W50", "categories": [{"id": "wins", "label": "Victoires",
                     "title": "🏆 Roi de la semaine", "unit": "V",
                     "entries": [{"rank": 1, "playerId": "p9", "name": "Moussa", "value": 31}]}]})"));
    runSync(session.refreshHonors());
    ASSERT_FALSE(session.session().has_value());
    HomeScreen& screen = open({1280, 800});
    ASSERT_EQ(screen.honorBoard().board().categories.size(), 1);
    EXPECT_EQ(screen.honorBoard().board(), session.honors());
    EXPECT_TRUE(screen.honorBoard().isVisible());
}

// Names at their 64-unit cap and titles at theirs, without a space to wrap at, are elided or
// broken anywhere: the side column keeps to its place and its board's border shows whole.
TEST_F(HomeScreenTest, LongUnbrokenNamesAndTitlesKeepTheSideColumnInItsPlace) {
    const QByteArray name(64, 'W');
    const QByteArray title(160, 'M');
    QByteArray categories;
    for (const char* id : {"wins", "rating", "gifts"}) {
        if (!categories.isEmpty()) categories += ",";
        categories += R"({"id": ")" + QByteArray(id) + R"(", "label": ")" + title +
                      R"(", "title": ")" + title + R"(", "unit": ")" + title +
                      R"(", "entries": [{"rank": 1, "playerId": "p9", "name": ")" + name +
                      R"(", "value": 31}]})";
    }
    backend.on("GET", "/honors",
               test::ScriptedReply::json(
                   200, R"({"week": "2026-W50", "categories": [)" + categories + "]}"));
    runSync(session.refreshHonors());
    HomeScreen& screen = open({1280, 800});
    ASSERT_TRUE(screen.sideColumn());
    ASSERT_TRUE(screen.honorBoard().isVisible());

    const HonorBoardSection& board = screen.honorBoard();
    const QRect placed(board.mapTo(&screen, QPoint(0, 0)), board.size());
    EXPECT_LE(board.width(), HomeScreen::kSideColumnWidth);
    EXPECT_TRUE(screen.rect().contains(placed)) << placed.x() << "," << placed.width();
    for (const CategoryCard* card : screen.findChildren<CategoryCard*>()) {
        const QRect cardPlace(card->mapTo(&screen, QPoint(0, 0)), card->size());
        EXPECT_TRUE(screen.rect().contains(cardPlace));
        EXPECT_FALSE(cardPlace.intersects(placed));
    }
    // In the window, the board stands whole: the page shows beside it at the window's edge, and
    // its gold border is painted down its inner side.
    const QImage shot = screen.grab().toImage();
    const int middle = placed.center().y();
    ASSERT_GE(placed.left(), 1);
    EXPECT_NE(shot.pixelColor(placed.left() - 1, middle),
              shot.pixelColor(placed.left() + 3, middle));
    const QColor border = shot.pixelColor(placed.right(), middle);
    EXPECT_GT(border.red(), border.blue() + 20) << qPrintable(border.name());

    // The news sheet breaks an unbroken title and body anywhere, within its width.
    screen.contentStrip().setContent(
        {{}, {{QString(160, u'M'), QString(4000, u'W')}, {"Deux", "Second corps"}}});
    settle();
    QTest::mouseClick(&screen.contentStrip().newsCard(), Qt::LeftButton);
    settle();
    auto* sheet = qobject_cast<QScrollArea*>(navigator().top());
    ASSERT_TRUE(sheet);
    EXPECT_LE(sheet->widget()->width(), sheet->viewport()->width());
    for (const Paragraph* paragraph : sheet->findChildren<Paragraph*>())
        EXPECT_LE(paragraph->width(), sheet->viewport()->width());
}

}  // namespace
}  // namespace vorlen
