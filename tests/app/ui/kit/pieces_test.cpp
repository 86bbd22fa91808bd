#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/contrast.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"
#include "tests/support/fake_backend.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

class PiecesTest : public test::UiTest {
protected:
    PiecesTest() {
        navigator().setRoot(page);
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    template <typename W>
    W* place(W* widget, QRect geometry) {
        widget->setParent(page);
        widget->setGeometry(geometry);
        widget->show();
        return widget;
    }
    // A drag with the left button from `from` by `dy`, through the widget under the pointer.
    void drag(QWidget* over, QPoint from, int dy) {
        QTest::mousePress(over, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + QPoint(0, dy * step / 4);
            QMouseEvent move(QEvent::MouseMove, QPointF(at), over->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(over, &move);
        }
        QTest::mouseRelease(over, Qt::LeftButton, {}, from + QPoint(0, dy));
    }
    QWidget* page = new QWidget;
};

TEST_F(PiecesTest, SwitchTogglesByClickAndSpaceAndMirrorsItsKnob) {
    auto* sound = place(new Switch, {20, 20, 52, 32});
    QSignalSpy toggled(sound, &QAbstractButton::toggled);
    QTest::mouseClick(sound, Qt::LeftButton);
    sound->setFocus();
    QTest::keyClick(sound, Qt::Key_Space);
    EXPECT_EQ(toggled.count(), 2);
    EXPECT_FALSE(sound->isChecked());
    // On: the knob (dark on gold) sits at the end, the right in French and the left in Arabic.
    sound->setChecked(true);
    auto knobAt = [&](Qt::LayoutDirection direction) {
        sound->setLayoutDirection(direction);
        const QImage shot = sound->grab().toImage();
        const QColor left = shot.pixelColor(13, 16), right = shot.pixelColor(39, 16);
        return left.lightness() < right.lightness() ? -1 : 1;  // where the darker knob is
    };
    const bool darkKnob = themes.theme().onGold.lightness() < themes.theme().gold.lightness();
    EXPECT_EQ(knobAt(Qt::LeftToRight), darkKnob ? 1 : -1);
    EXPECT_EQ(knobAt(Qt::RightToLeft), darkKnob ? -1 : 1);
}

TEST_F(PiecesTest, ChoicesPickByClickAndArrowKeysAndKeepTheSelectionOnRename) {
    for (Choices::Look look : {Choices::Look::Chips, Choices::Look::Tabs, Choices::Look::Radio}) {
        auto* choices = place(new Choices(look), {10, 10, 380, 160});
        choices->setOptions({"Tous", "Amis", "En ligne"});
        QSignalSpy changed(choices, &Choices::selectedChanged);
        EXPECT_EQ(choices->selected(), 0);
        QTest::mouseClick(choices->option(2), Qt::LeftButton);
        EXPECT_EQ(choices->selected(), 2);
        choices->option(2)->setFocus(Qt::TabFocusReason);
        const Qt::Key back = look == Choices::Look::Radio ? Qt::Key_Up : Qt::Key_Left;
        QTest::keyClick(choices->option(2), back);
        EXPECT_EQ(choices->selected(), 1);
        EXPECT_EQ(changed.count(), 2);
        choices->setTexts({"الكل", "الأصدقاء", "متصل"});
        EXPECT_EQ(choices->selected(), 1);
        EXPECT_EQ(choices->option(1)->accessibleName(), "الأصدقاء");
        delete choices;
    }
}

TEST_F(PiecesTest, RadioLabelsSitBesideTheirMarkInBothDirections) {
    auto* choices = place(new Choices(Choices::Look::Radio), {10, 10, 380, 110});
    choices->setOptions({"Français", "العربية"});
    const QColor ink = themes.theme().textPrimary;
    // Which half of the row holds the label's ink.
    auto inkSide = [&](Qt::LayoutDirection direction) {
        choices->setLayoutDirection(direction);
        const QImage shot = choices->option(0)->grab().toImage();
        int left = 0, right = 0;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.lightness() - ink.lightness()) < 30)
                    ++(x < shot.width() / 2 ? left : right);
            }
        }
        return left > right ? Qt::LeftToRight : Qt::RightToLeft;
    };
    EXPECT_EQ(inkSide(Qt::LeftToRight), Qt::LeftToRight);
    EXPECT_EQ(inkSide(Qt::RightToLeft), Qt::RightToLeft);
}

TEST_F(PiecesTest, OutlinedButtonIconStandsAtTheReadingStart) {
    auto* button = place(new OutlineButton("Se déconnecter"), {10, 10, 380, 48});
    button->setLeadingIcon(Icon::logout);
    button->setIconInk(&VorlenTheme::danger);
    button->setInk(&VorlenTheme::textPrimary);
    const QColor icon = themes.theme().danger;
    // The middle of the icon's pixels, as a share of the button's width.
    auto iconAt = [&](Qt::LayoutDirection direction) {
        button->setLayoutDirection(direction);
        const QImage shot = button->grab().toImage();
        double sum = 0;
        int count = 0;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.red() - icon.red()) + qAbs(c.green() - icon.green()) +
                        qAbs(c.blue() - icon.blue()) <
                    40) {
                    sum += x;
                    ++count;
                }
            }
        }
        return count ? sum / count / shot.width() : -1.0;
    };
    const double ltr = iconAt(Qt::LeftToRight);
    const double rtl = iconAt(Qt::RightToLeft);
    EXPECT_GT(ltr, 0.1);
    EXPECT_LT(ltr, 0.4);
    EXPECT_NEAR(rtl, 1 - ltr, 0.02);  // mirrored about the centre
}

// Bands of rows that hold ink, top to bottom: one per line of text.
int inkBands(const QImage& shot) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < shot.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < shot.width() && !ink; ++x) ink = qAlpha(shot.pixel(x, y)) > 60;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

TEST_F(PiecesTest, ParagraphStartsANewLineAtEachLineBreak) {
    for (const QString& text :
         {QStringLiteral("Une ligne.\nUne autre."), QStringLiteral("سطرٌ أوّل.\nسطرٌ ثانٍ.")}) {
        auto* paragraph = place(new Paragraph, {10, 10, 360, 10});
        paragraph->setFont(Fonts::sans(14));
        paragraph->setText(text);
        paragraph->resize(360, paragraph->heightForWidth(360));
        EXPECT_EQ(paragraph->lineCount(360), 2);
        QImage shot(paragraph->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        paragraph->render(&shot, {}, {}, QWidget::DrawChildren);
        EXPECT_EQ(inkBands(shot), 2) << text.toStdString();
        delete paragraph;
    }
}

TEST_F(PiecesTest, StateViewShowsOneStateAndRetries) {
    auto* content = new QWidget;
    auto* view = place(new StateView(content), {0, 0, 400, 500});
    QSignalSpy retried(view, &StateView::retry);
    EXPECT_EQ(view->state(), StateView::State::Loading);
    EXPECT_FALSE(content->isVisible());

    view->showError("Connexion au serveur impossible", "Réessayer");
    EXPECT_EQ(view->message(), "Connexion au serveur impossible");
    ASSERT_TRUE(view->retryButton()->isVisible());
    QTest::mouseClick(view->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retried.count(), 1);

    view->showEmpty("Personne n'est bloqué.");
    EXPECT_EQ(view->state(), StateView::State::Empty);
    EXPECT_FALSE(view->retryButton()->isVisible());

    view->showContent();
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(view->message().isEmpty());
}

TEST_F(PiecesTest, AWrappedMessageLeavesItsRetryButtonWhole) {
    // Wider pages than the message's column: the column still gets the height of its text
    // wrapped at its own width.
    for (const int width : {1187, 900, 400}) {
        auto* view = place(new StateView(new QWidget), {0, 0, width, 700});
        view->showError("L'achat n'a pas pu être confirmé — votre solde n'a pas pu être vérifié",
                        "Réessayer");
        settle();
        const QWidget* button = view->retryButton();
        const QWidget* text = view->findChild<QWidget*>("state.text");
        const QWidget* column = button->parentWidget();
        EXPECT_GT(text->height(), text->fontMetrics().height() * 3 / 2) << width;  // two lines
        EXPECT_LE(text->geometry().bottom() + 14, button->y()) << width;
        EXPECT_LE(button->geometry().bottom(), column->rect().bottom()) << width;
        EXPECT_EQ(button->height(), 44) << width;
        delete view;
    }
}

class ListTest : public PiecesTest {
protected:
    ListTest() {
        list = place(new ListView, {0, 0, 400, 300});
        list->addHeader("Amis", 12);
        for (int i = 0; i < 12; ++i) {
            ListRow* row = list->addRow();
            row->setTitle(QString("Joueur %1").arg(i));
            QObject::connect(row, &QAbstractButton::clicked, [this, i] { clicked.push_back(i); });
            QObject::connect(row, &ListRow::menuRequested, [this, i] { menus.push_back(i); });
        }
        settle();
    }
    ListRow* row(int i) { return list->findChildren<ListRow*>().at(i); }
    ListView* list;
    std::vector<int> clicked, menus;
};

TEST_F(ListTest, RowsClickOpenTheirMenuAndTakeTheKeyboard) {
    QTest::mouseClick(row(1), Qt::LeftButton);
    EXPECT_EQ(clicked, std::vector<int>{1});
    // A long press opens the menu instead of clicking.
    QTest::mousePress(row(2), Qt::LeftButton);
    advance(ListRow::kLongPressMs);
    QTest::mouseRelease(row(2), Qt::LeftButton);
    EXPECT_EQ(menus, std::vector<int>{2});
    EXPECT_EQ(clicked, std::vector<int>{1});
    // A right click and the Menu key open it too; Enter and Space click.
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5),
                              row(3)->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(row(3), &context);
    row(4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row(4), Qt::Key_Menu);
    QTest::keyClick(row(4), Qt::Key_Return);
    QTest::keyClick(row(4), Qt::Key_Space);
    EXPECT_EQ(menus, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(clicked, (std::vector<int>{1, 4, 4}));
}

TEST_F(ListTest, HeaderCountIsLeftToRightLatinDigits) {
    auto* count = list->findChild<QLabel*>("list.header.count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QString(QChar(0x2066)) + "12" + QChar(0x2069));
}

TEST_F(ListTest, MouseDragScrollsWithoutClickingAndPullRefreshes) {
    QSignalSpy refresh(list, &ListView::refreshRequested);
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
    drag(row(3), QPoint(100, 20), -120);
    EXPECT_GT(list->verticalScrollBar()->value(), 80);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(refresh.count(), 0);

    list->verticalScrollBar()->setValue(0);
    drag(row(0), QPoint(100, 10), ListView::kPullToRefresh);  // half-way with the resistance
    EXPECT_EQ(refresh.count(), 0);
    drag(row(0), QPoint(100, 10), 3 * ListView::kPullToRefresh);
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_TRUE(list->refreshing());
    EXPECT_TRUE(clicked.empty());
    // While it runs, neither a request nor the button asks again.
    auto* button = place(list->makeRefreshButton(), {350, 5, 40, 40});
    list->requestRefresh();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(refresh.count(), 1);
    list->setRefreshing(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(refresh.count(), 2);
}

// The refresh indicator stands over the list's first lines on an opaque disc: a header's text
// beneath never shows through its arc (it once did, gold arc on gold text), in any palette.
TEST_F(ListTest, RefreshIndicatorHidesTheTextBeneathIt) {
    list->clear();
    list->addHeader(QStringLiteral("Demandes reçues et invitations de la semaine passée"), 3);
    settle();
    auto* indicator = list->findChild<Spinner*>();
    ASSERT_NE(indicator, nullptr);
    const auto region = [&] {
        const QRect area(indicator->mapTo(&frame, QPoint()), indicator->size());
        return frame.grab(area).toImage();
    };
    list->setRefreshing(true);
    settle();
    const QImage beneath = [&] {
        indicator->hide();
        const QImage image = region();
        indicator->show();
        return image;
    }();
    const QPointF centre = QRectF(indicator->rect()).center();
    const qreal side = indicator->width();
    const auto within = [&](QPoint p, qreal from, qreal to) {
        const qreal r = std::hypot(p.x() + 0.5 - centre.x(), p.y() + 0.5 - centre.y());
        return r >= from * side && r <= to * side;
    };
    for (const VorlenTheme& theme : VorlenTheme::all()) {
        themes.setTheme(theme);
        settle();
        const QImage shown = region();
        int textBeneath = 0, seenThrough = 0;
        double arc = 1;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint p(x, y);
                if (!within(p, 0, 0.44)) continue;
                textBeneath += beneath.pixel(p) != beneath.pixel(0, 0);
                // Inside the arc and between the arc and the rim: the disc alone.
                if (within(p, 0, 0.18) || within(p, 0.33, 0.44)) {
                    seenThrough += shown.pixelColor(p) != theme.surfaceHigh;
                }
                arc = std::max(arc, contrastRatio(shown.pixelColor(p), theme.surfaceHigh));
            }
        }
        EXPECT_GT(textBeneath, 0);
        EXPECT_EQ(seenThrough, 0) << theme.name.toStdString();
        EXPECT_GE(arc, 3) << theme.name.toStdString();
    }
}

// A list of any length makes what covers its view and as much again; the rest comes as it is
// scrolled to, in order.
TEST_F(ListTest, ItemsAddedAsShownAreMadeAsTheListScrollsToThem) {
    list->clear();
    constexpr qsizetype kItems = 100000;
    std::vector<qsizetype> made;
    list->addItemsAsShown(kItems, [&made](qsizetype i) {
        made.push_back(i);
        auto* row = new ListRow;
        row->setTitle(QString::number(i));
        return row;
    });
    settle();
    const auto rows = [&] { return list->findChildren<ListRow*>().size(); };
    const qsizetype first = rows();
    EXPECT_GE(first, 300 / 64);  // the view is covered
    EXPECT_LE(first, 2 * ListView::kBatch);
    QScrollBar* bar = list->verticalScrollBar();
    for (int scroll = 0; scroll < 3; ++scroll) {
        bar->setValue(bar->maximum());
        settle();
    }
    EXPECT_GT(rows(), first);
    EXPECT_LE(rows(), first + 3 * ListView::kBatch);
    EXPECT_EQ(list->itemsToMake(), kItems - rows());
    for (qsizetype i = 0; i < qsizetype(made.size()); ++i) ASSERT_EQ(made[size_t(i)], i);
    list->clear();
    EXPECT_EQ(list->itemsToMake(), 0);
}

// Rows added one by one to a shown list each queued a show of their own, and each show laid the
// whole column out again: a thousand store rows took seconds. What comes into view is on screen
// as it is made, with no call queued for any row, spaced as the column spaces its items. The
// look-ahead below follows in later turns, and no row is painted but in its place: laid out in
// the column's old height, the rows in view were squeezed for a frame as each one came.
TEST_F(ListTest, WhatComesIntoViewIsShownAsItIsMadeAndTheRestInItsPlace) {
    list->clear();
    settle();
    struct Watch : QObject {
        int queued = 0;
        QList<std::pair<QPointer<QWidget>, QRect>> painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (auto* row = qobject_cast<ListRow*>(watched)) {
                if (event->type() == QEvent::MetaCall) ++queued;
                if (event->type() == QEvent::Paint) painted.append({row, row->geometry()});
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    QList<ListRow*> made;
    list->addItemsAsShown(1000, [&made](qsizetype i) {
        auto* row = new ListRow;
        row->setTitle(QString::number(i));
        made.append(row);
        return row;
    });
    const qsizetype inView = made.size();
    EXPECT_GE(inView, 300 / 64);
    EXPECT_LT(inView, ListView::kBatch);
    for (ListRow* row : made) EXPECT_TRUE(row->isVisible()) << row->title().toStdString();
    settle();
    EXPECT_GE(made.size(), inView + 300 / 64);  // as much again below the view
    QScrollBar* bar = list->verticalScrollBar();
    for (int scroll = 0; scroll < 3; ++scroll) {
        bar->setValue(bar->maximum());
        settle();
        settle();
    }
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.queued, 0);
    ASSERT_FALSE(watch.painted.isEmpty());
    for (const auto& [row, place] : watch.painted) {
        ASSERT_TRUE(row);
        EXPECT_EQ(place, row->geometry()) << qobject_cast<ListRow*>(row)->title().toStdString();
    }
    const auto top = [this](QWidget* row) { return row->mapTo(list->widget(), QPoint()).y(); };
    EXPECT_EQ(top(made[1]) - top(made[0]), made[0]->height() + 8);
}

// A card of wrapped text that asks for more height than the list lays it out at, as a page's
// cards do: its size hint wraps the text narrower than the column, and it never shrinks below it.
QWidget* wrappedCard(qsizetype i) {
    auto* card = new QWidget;
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    card->setAutoFillBackground(true);
    card->setPalette(QPalette(QColor(200, 30, 30)));
    auto* text = new PlainLabel(QStringLiteral("Carte %1 ").arg(i) +
                                QStringLiteral("mot ").repeated(1 + i * 7 % 12));
    text->setWordWrap(true);
    (new QVBoxLayout(card))->addWidget(text);
    return card;
}

struct ScrollToTheEnd {
    const char* name;
    QSize window;
    bool fast;  // straight to the end each turn, or a quarter of the view at a time
};

class ListEndTest : public PiecesTest, public testing::WithParamInterface<ScrollToTheEnd> {};

// Counted by their size hints, such items once made the list think its view was covered and
// stretched the column past its last item: the last items were never made, and blank followed.
TEST_P(ListEndTest, EveryItemIsMadeAndTheListEndsWithTheLast) {
    const ScrollToTheEnd scroll = GetParam();
    frame.resize(scroll.window);
    settle();
    auto* list = place(new ListView, page->rect());
    constexpr qsizetype kItems = 1000;
    QList<QWidget*> made;
    list->addItemsAsShown(kItems, [&made](qsizetype i) {
        made.append(wrappedCard(i));
        return made.back();
    });
    settle();
    QScrollBar* bar = list->verticalScrollBar();
    for (int step = 0; step < 2000 && (list->itemsToMake() > 0 || bar->value() < bar->maximum());
         ++step) {
        bar->setValue(scroll.fast ? bar->maximum() : bar->value() + scroll.window.height() / 4);
        settle();
    }
    ASSERT_EQ(made.size(), kItems);
    int hinted = 0, laidOut = 0;
    for (QWidget* item : made) {
        hinted += item->sizeHint().height();
        laidOut += item->height();
    }
    EXPECT_GT(hinted, laidOut);  // the size hints do run taller
    // The view ends with the last item and the column's bottom margin.
    QWidget* last = made.back();
    const int end = bar->maximum() + list->viewport()->height();
    const int margin = list->widget()->layout()->contentsMargins().bottom();
    EXPECT_EQ(list->widget()->height(), end);
    EXPECT_EQ(end - last->geometry().bottom() - 1, margin);
    const QRect inView(last->mapTo(&frame, QPoint()), last->size());
    const QImage shown = frame.grab().toImage();
    const QColor card(200, 30, 30);
    EXPECT_EQ(shown.pixelColor(inView.center().x(), inView.bottom()), card);
    EXPECT_EQ(inView.bottom() + 1 + margin,
              list->viewport()->mapTo(&frame, QPoint()).y() + list->viewport()->height());
    EXPECT_NE(shown.pixelColor(inView.center().x(), inView.bottom() + margin / 2), card);
}

INSTANTIATE_TEST_SUITE_P(Paces, ListEndTest,
                         testing::Values(ScrollToTheEnd{"DesktopSlow", {1327, 1144}, false},
                                         ScrollToTheEnd{"DesktopFast", {1327, 1144}, true},
                                         ScrollToTheEnd{"PhoneSlow", {400, 820}, false},
                                         ScrollToTheEnd{"PhoneFast", {400, 820}, true}),
                         [](const testing::TestParamInfo<ScrollToTheEnd>& pace) {
                             return pace.param.name;
                         });

class PollingScreen : public Screen {
public:
    using Screen::Screen;
    void sync() override {}
    using Screen::after;
    using Screen::every;
};

TEST_F(PiecesTest, TimersStopAndStillShownTurnsFalseWhenTheScreenCloses) {
    auto* screen = new PollingScreen(frame.scope());
    int polls = 0, once = 0;
    screen->every(3000, [&] { ++polls; });
    screen->after(5000, [&] { ++once; });
    auto route = navigator().push(screen);
    const StillShown shown(screen);
    advance(6000);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(shown);

    screen->every(1000, [&] { ++polls; });
    navigator().pop();
    EXPECT_FALSE(shown);  // the widget still exists until the next turn
    advance(10000);
    EXPECT_EQ(polls, 2);
    settle();
    EXPECT_FALSE(shown);
}

TEST_F(PiecesTest, NetworkPictureShowsItsPlaceholderThenFadesThePictureIn) {
    QImage red(64, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    test::FakeBackend backend;
    test::ScriptedReply reply = test::ScriptedReply::json(200, png);
    reply.contentType = "image/png";
    backend.on("GET", "/news/1.png", reply);
    QNetworkAccessManager network;
    NetworkImages images(&network);

    auto* view = place(new NetworkPictureView, {10, 10, 120, 60});
    auto sample = [&] { return view->grab().toImage().pixelColor(8, 30); };
    view->setUrl(QUrl(backend.origin() + "/news/1.png"));  // no loader in this scope yet
    EXPECT_EQ(sample().rgb(), themes.theme().surfaceHigh.rgb());
    frame.scope().images = &images;
    view->hide();
    view->show();  // shown again under a loader: it loads
    ASSERT_TRUE(test::until([&] { return view->loaded(); }));
    advance(RemotePicture::kFadeMs / 2);
    const QColor half = sample();
    EXPECT_GT(half.red(), themes.theme().surfaceHigh.red());
    EXPECT_LT(half.red(), 250);
    advance(RemotePicture::kFadeMs);
    EXPECT_EQ(sample().rgb(), QColor(Qt::red).rgb());
    EXPECT_TRUE(backend.requests().first().header("authorization").isNull());
    frame.scope().images = nullptr;
}

TEST(AppLocale, NumbersAndDatesKeepLatinDigitsInArabic) {
    const Qt::LayoutDirection direction = QApplication::layoutDirection();
    const QLocale before;
    const QLocale arabic = appLocale(false);
    EXPECT_EQ(arabic.textDirection(), Qt::RightToLeft);
    EXPECT_EQ(arabic.toString(1540), "1.540");
    EXPECT_TRUE(arabic.toString(QDate(2026, 12, 14), QLocale::LongFormat).contains("2026"));
    EXPECT_TRUE(
        appLocale(true).toString(QDate(2026, 12, 14), QLocale::LongFormat).contains("décembre"));
    useLanguage(false);
    EXPECT_EQ(QLocale().toString(7), "7");
    useLanguage(true);
    EXPECT_EQ(QLocale().language(), QLocale::French);
    useLanguage(false);
    QApplication::setLayoutDirection(direction);
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace vorlen
