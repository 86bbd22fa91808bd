// The honour board: the home's section and the full screen.
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/net/api_client.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/competition/honor_board_screen.h"
#include "app/ui/competition/honor_board_section.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/players/player_avatar.h"
#include "tests/app/ui/competition/competition_fixture.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::test {
namespace {

HonorCategoryBoard category(const char* id, QList<HonorRow> rows, const char* title = "🏆 Roi") {
    return {QLatin1String(id), QStringLiteral("Label ") + QLatin1String(id),
            QString::fromUtf8(title), QStringLiteral("pts"), std::move(rows)};
}

HonorRow row(qint64 rank, const QString& name, qint64 value) {
    return {rank, QStringLiteral("p") + name, name, {}, value};
}

class HonorBoardTest : public CompetitionTest {
protected:
    HonorBoardTest() {
        // On a page as the home screen holds it: inset, under a little space.
        page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(14, 30, 14, 0);
        section = new HonorBoardSection;
        column->addWidget(section);
        column->addStretch(1);
        navigator().setRoot(page);
        settle();
    }
    void show(const HonorsBoard& board) {
        section->setBoard(board);
        settle();
    }
    QWidget* page;
    HonorBoardSection* section;
};

TEST_F(HonorBoardTest, TheSectionShowsTheLiveCategoriesOnly) {
    show({});
    EXPECT_FALSE(section->isVisible());
    show({{category("a", {}), category("b", {})}, {}});
    EXPECT_FALSE(section->isVisible());

    show({{category("a", {row(1, QStringLiteral("Ali"), 42)})}, {}});
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(shown<ElidedLabel>("honor.champion.name")->text(), QStringLiteral("Ali"));
    EXPECT_EQ(shown<QWidget>("honor.strip"), nullptr);

    // The champion is the first live category; the strip holds the others.
    show({{category("a", {row(2, QString(), 40), row(1, QStringLiteral("Zed"), 42)}),
           category("b", {}), category("c", {row(1, QStringLiteral("Cy"), 7)}, "")},
          {}});
    EXPECT_EQ(allShown<QWidget>("honor.tile").size(), 1);
    // The first entry as received, whatever its rank: an empty name shows "?".
    auto* champion = shown<QWidget>("honor.champion");
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(champion->findChild<PlayerAvatarWidget*>()->spec().fallback, QStringLiteral("?"));
    settings.setLocale(QStringLiteral("ar"));
    settle();
    champion = shown<QWidget>("honor.champion");
    EXPECT_EQ(champion->findChild<PlayerAvatarWidget*>()->spec().fallback, QStringLiteral("؟"));
}

// The strip of the other categories lies on the card: between its tiles the card shows, never
// the window's colour, in every palette.
TEST_F(HonorBoardTest, TheCardShowsBetweenTheTilesOfTheStrip) {
    show({{category("a", {row(1, QStringLiteral("Ali"), 42)}),
           category("b", {row(1, QStringLiteral("Bo"), 5)}),
           category("c", {row(1, QStringLiteral("Cy"), 7)})},
          {}});
    const QList<QWidget*> tiles = allShown<QWidget>("honor.tile");
    ASSERT_EQ(tiles.size(), 2);
    auto* strip = shown<QWidget>("honor.strip");
    ASSERT_NE(strip, nullptr);
    for (const VorlenTheme& theme : VorlenTheme::all()) {
        themes.setTheme(theme);
        settle();
        const QImage image = section->grab().toImage();
        const QRect first(tiles[0]->mapTo(section, QPoint()), tiles[0]->size());
        const QPoint between(first.right() + 5, first.center().y());
        // Just above the strip, in the column's spacing: the card.
        const QPoint card(between.x(), strip->mapTo(section, QPoint()).y() - 3);
        const QColor shownThere = image.pixelColor(between);
        const QColor cardColour = image.pixelColor(card);
        const int apart = std::abs(shownThere.red() - cardColour.red()) +
                          std::abs(shownThere.green() - cardColour.green()) +
                          std::abs(shownThere.blue() - cardColour.blue());
        EXPECT_LE(apart, 12) << theme.name.toStdString();
    }
}

TEST_F(HonorBoardTest, TheFullBoardHighlightsEveryRankOne) {
    show({{category("a", {row(2, QStringLiteral("B"), 40), row(1, QStringLiteral("A"), 42),
                          row(1, QStringLiteral("C"), 42), row(3, QStringLiteral("D"), 1)}),
           category("b", {})},
          {}});
    click(shown("honor.all"));
    auto* screen = qobject_cast<HonorBoardScreen*>(navigator().top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(allShown<QWidget>("honor.category").size(), 1);
    EXPECT_EQ(allShown<QWidget>("honor.row.first").size(), 2);
    EXPECT_EQ(allShown<QWidget>("honor.row").size(), 2);
}

// A board of thousands of categories froze the home, which made a tile for each: the strip
// makes the tiles near its view, from its leading edge, and the rest as it is scrolled to them,
// to the last, in both directions.
TEST_F(HonorBoardTest, TheStripMakesItsTilesAsTheyComeIntoView) {
    HonorsBoard board;
    for (int i = 0; i < HonorsBoard::kMostCategories; ++i)
        board.categories.append({QString::number(i),
                                 QString::number(i),
                                 QStringLiteral("🏆 Roi"),
                                 QStringLiteral("pts"),
                                 {row(1, QStringLiteral("P"), i)}});
    for (const char* locale : {"fr", "ar"}) {
        SCOPED_TRACE(locale);
        settings.setLocale(QLatin1String(locale));
        show(board);
        auto* strip = shown<QScrollArea>("honor.strip");
        ASSERT_NE(strip, nullptr);
        const auto tileOf = [strip](qsizetype index) -> QWidget* {
            for (QWidget* tile : strip->findChildren<QWidget*>("honor.tile"))
                if (tile->findChild<ElidedLabel*>()->text() == QString::number(index)) return tile;
            return nullptr;
        };
        const auto inView = [strip](QWidget* tile) {
            return strip->viewport()->rect().contains(
                QRect(tile->mapTo(strip->viewport(), QPoint()), tile->size()));
        };
        // Two or three tiles fill a phone's strip; a view's width on each side is made ahead.
        const qsizetype tiles = HonorsBoard::kMostCategories - 1;
        EXPECT_LE(strip->findChildren<QWidget*>("honor.tile").size(), 8);
        QWidget* first = tileOf(1);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(inView(first));
        const QRect firstRect(first->mapTo(strip->viewport(), QPoint()), first->size());
        if (strip->isRightToLeft())
            EXPECT_EQ(firstRect.right(), strip->viewport()->rect().right());
        else
            EXPECT_EQ(firstRect.left(), 0);

        QScrollBar* bar = strip->horizontalScrollBar();
        bar->setValue(bar->maximum());
        settle();
        QWidget* last = tileOf(tiles);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(inView(last));
        EXPECT_LT(strip->findChildren<QWidget*>("honor.tile").size(), tiles / 2);
    }
}

// A category of thousands of entries froze the full board, which made a row for each: the rows
// in view are made, and the rest as the list is scrolled to them, to the last. The pieces of the
// category touch and make one box.
TEST_F(HonorBoardTest, TheFullBoardMakesItsRowsAsTheyComeIntoView) {
    QList<HonorRow> rows;
    for (int i = 0; i < HonorCategoryBoard::kMostEntries; ++i)
        rows.append(row(i + 1, QString::number(i), i));
    auto* screen = new HonorBoardScreen(frame.scope(), {{category("a", rows)}, {}});
    navigator().push(screen);
    settle();
    ListView* list = screen->list();
    const auto names = [list] {
        QStringList out;
        for (QWidget* made : list->widget()->findChildren<QWidget*>(
                 QRegularExpression(QStringLiteral("^honor\\.row"))))
            out << made->findChild<ElidedLabel*>()->text();
        return out;
    };
    EXPECT_LT(names().size(), HonorCategoryBoard::kMostEntries / 2);

    // Down the box's inside edge, from under the head's corner to the foot of the view: the
    // box's fill, never the page between two pieces.
    auto* head = shown<QWidget>("honor.category");
    ASSERT_NE(head, nullptr);
    const QPoint corner = head->mapTo(screen, QPoint(12 + 4, 6 + 16));
    const int foot = list->viewport()->mapTo(screen, QPoint(0, list->viewport()->height())).y();
    const QImage image = screen->grab().toImage();
    const QColor fill = VorlenTheme::of(screen).surface;
    for (int y = corner.y(); y < foot; ++y)
        ASSERT_EQ(image.pixelColor(corner.x(), y).name().toStdString(), fill.name().toStdString())
            << y;

    QScrollBar* bar = list->verticalScrollBar();
    for (int i = 0; i < HonorCategoryBoard::kMostEntries && list->itemsToMake() > 0; ++i) {
        bar->setValue(bar->maximum());
        settle();
    }
    bar->setValue(bar->maximum());
    settle();
    const QStringList all = names();
    ASSERT_EQ(all.size(), HonorCategoryBoard::kMostEntries);
    for (qsizetype i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], QString::number(i));
    QWidget* last = list->widget()->findChildren<QWidget*>(QStringLiteral("honor.row")).last();
    EXPECT_TRUE(list->viewport()->rect().intersects(
        QRect(last->mapTo(list->viewport(), QPoint()), last->size())));
}

TEST_F(HonorBoardTest, TheEmptyBoardSpeaksArabicInBothLanguages) {
    navigator().push(new HonorBoardScreen(frame.scope(), {}));
    settle();
    auto* text = shown<Paragraph>("honor.empty");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(),
              QStringLiteral("لم يبدأ أحدٌ المنافسةَ هذا الأسبوع بعد.\nأوّلُ من يلعب يتصدّر."));
    EXPECT_FALSE(static_cast<HonorBoardScreen*>(navigator().top())->list()->isVisible());
}

// The empty board's two lines stand in the middle of the body under the top bar, each line
// centred on its own, at a phone's and a desktop's width, in both languages.
TEST_F(HonorBoardTest, TheEmptyBoardIsCentredInTheBody) {
    auto* screen = new HonorBoardScreen(frame.scope(), {});
    navigator().push(screen);
    for (const char* locale : {"fr", "ar"}) {
        settings.setLocale(QLatin1String(locale));
        for (const QSize size : {QSize(400, 820), QSize(1280, 800)}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(size.width()));
            frame.resize(size);
            settle();
            const auto* bar = screen->findChild<SimpleTopBar*>();
            ASSERT_NE(bar, nullptr);
            const int top = bar->mapTo(screen, QPoint(0, bar->height())).y();
            const QRect body(0, top, screen->width(), screen->height() - top);
            // The ink: every pixel of the body away from the page's colour, line by line (the
            // two lines each take half the text's height).
            const auto* text = shown<Paragraph>("honor.empty");
            ASSERT_NE(text, nullptr);
            const int between = text->mapTo(screen, QPoint(0, text->height() / 2)).y();
            const QImage image = screen->grab().toImage();
            const QColor paper = VorlenTheme::of(screen).background;
            QRect ink;
            QRect lines[2];
            for (int y = body.top(); y <= body.bottom(); ++y) {
                for (int x = body.left(); x <= body.right(); ++x) {
                    const QColor at = image.pixelColor(x, y);
                    if (std::abs(at.red() - paper.red()) + std::abs(at.green() - paper.green()) +
                            std::abs(at.blue() - paper.blue()) >
                        60) {
                        ink |= QRect(x, y, 1, 1);
                        lines[y < between ? 0 : 1] |= QRect(x, y, 1, 1);
                    }
                }
            }
            ASSERT_FALSE(ink.isEmpty());
            const QPointF middle = QRectF(ink).center();
            EXPECT_NEAR(middle.x(), QRectF(body).center().x(), 2);
            EXPECT_NEAR(middle.y(), QRectF(body).center().y(), 2);
            for (const QRect& line : lines) {
                ASSERT_FALSE(line.isEmpty());
                EXPECT_NEAR(QRectF(line).center().x(), QRectF(body).center().x(), 2);
            }
        }
    }
}

TEST_F(HonorBoardTest, TheSessionsBoardFromTheGameServer) {
    server::GameServerOptions options;
    options.port = 0;
    server::GameServer server(options);
    signIn(ApiConfig::fromOrigin(server.origin()), server.accounts().tokenFor("u1"),
           QStringLiteral("u1"), QStringLiteral("Ali"));
    ASSERT_FALSE(session->honors().categories.isEmpty());
    show(session->honors());
    EXPECT_TRUE(section->isVisible());
    const HonorRow& leader = session->honors().categories[0].entries[0];
    EXPECT_EQ(shown<ElidedLabel>("honor.champion.name")->text(), leader.name);
    click(shown("honor.all"));
    EXPECT_NE(qobject_cast<HonorBoardScreen*>(navigator().top()), nullptr);
    EXPECT_EQ(allShown<QWidget>("honor.row.first").size(), 1);
}

}  // namespace
}  // namespace vorlen::test
