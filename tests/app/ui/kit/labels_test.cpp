#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/ui/community/notification_tile.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/text_measures.h"
#include "app/ui/paint/picture_caches.h"
#include "tests/support/long_texts.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// Pixels whose channels differ by more than `levels` between two pictures of one size.
int pixelsApart(const QImage& a, const QImage& b, int levels) {
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int apart = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels ||
                std::abs(qBlue(p) - qBlue(q)) > levels)
                ++apart;
        }
    }
    return apart;
}

// Pixels within a few levels of `ink`.
int pixelsOf(const QImage& image, const QColor& ink) {
    const QImage shot = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor seen = shot.pixelColor(x, y);
            if (std::abs(seen.red() - ink.red()) < 24 &&
                std::abs(seen.green() - ink.green()) < 24 &&
                std::abs(seen.blue() - ink.blue()) < 24)
                ++count;
        }
    }
    return count;
}

// A window's frame whose labels keep their painted text in its own picture caches.
class KeptTextTest : public test::UiTest {
protected:
    KeptTextTest() {
        frame.scope().pictures = &pictures;
        frame.resize(420, 300);
        frame.show();
    }

    // `label` on the page, at `width` across.
    template <typename Label>
    Label* place(Label* label, int width) {
        label->setParent(&frame);
        label->setFont(Fonts::sans(15, 600));
        label->setFixedWidth(width);
        label->adjustSize();
        label->show();
        return label;
    }

    PictureCaches pictures;
};

// How a label of a test is set up: its text and what changes where QLabel puts it.
struct LabelCase {
    const char* name;
    QString text;
    bool wrap;
    Qt::Alignment alignment;
    int margin = 0;
    int indent = -1;
    QMargins contents{};
    int minimumWidth = 0;

    void applyTo(QLabel& label) const {
        label.setWordWrap(wrap);
        label.setAlignment(alignment);
        label.setMargin(margin);
        label.setIndent(indent);
        label.setContentsMargins(contents);
        label.setMinimumWidth(minimumWidth);
    }
};

// The kept text is where and as QLabel paints it, whichever its direction, wrap and alignment.
TEST_F(KeptTextTest, PlainTextPaintsWhereQLabelPaintsIt) {
    const LabelCase cases[] = {
        {"one line", QStringLiteral("Coupe du soir 💎 3 200"), false,
         Qt::AlignLeft | Qt::AlignVCenter, 0},
        {"right to left", QStringLiteral("بطولة المساء 🤝 مع صديق"), false,
         Qt::AlignLeading | Qt::AlignVCenter, 0},
        {"wrapped and centred",
         QStringLiteral("Votre partenaire : Samira la très patiente joueuse 🤝 du dimanche"),
         true, Qt::AlignCenter, 4},
        {"wrapped right to left",
         QStringLiteral(
             "شريكك: لاعب طويل الاسم جدا يلعب كل ليلة 🤝"),
         true, Qt::AlignLeading | Qt::AlignTop, 0},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* kept = place(new PlainLabel(c.text), 220);
        kept->setColor(QColor(0xE8C872));
        auto* plain = place(new QLabel(c.text), 220);
        QPalette ink = plain->palette();
        ink.setColor(QPalette::WindowText, QColor(0xE8C872));
        plain->setPalette(ink);
        for (QLabel* label : {static_cast<QLabel*>(kept), plain}) {
            label->setWordWrap(c.wrap);
            label->setAlignment(c.alignment);
            label->setMargin(c.margin);
            label->setFixedHeight(label->heightForWidth(220) > 0 ? label->heightForWidth(220)
                                                                 : label->sizeHint().height());
        }
        const QImage shown = kept->grab().toImage();
        const QImage expected = plain->grab().toImage();
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_GT(pixelsOf(shown, QColor(0xE8C872)), 20);
        // Painted through a picture of its own, the edges of the glyphs may round apart.
        EXPECT_LT(pixelsApart(shown, expected, 40), 8);
        delete kept;
        delete plain;
    }
}

// A plain label measures as QLabel does, whatever its wrap, margins and width; a text already
// measured in its font and at its width is not shaped again, by this label or another.
TEST_F(KeptTextTest, PlainTextMeasuresAsQLabelAndOncePerTextAndWidth) {
    const LabelCase cases[] = {
        {"one line", QStringLiteral("Entrée : 20💎  ·  Inscrits : 3/8"), false,
         Qt::AlignLeft | Qt::AlignVCenter},
        {"wrapped with margins",
         QStringLiteral("الدخول: 20💎  ·  المسجّلون: 3/8  ·  الصندوق: 60💎"),
         true,
         Qt::AlignLeading | Qt::AlignTop,
         3,
         -1,
         {2, 1, 5, 4}},
        {"wrapped, indented and centred",
         QStringLiteral("Votre partenaire : Samira la très patiente joueuse 🤝 du dimanche"),
         true, Qt::AlignCenter, 0, 6},
        {"lines of its own",
         QStringLiteral("Première ligne\nune seconde, plus longue que la première"), true,
         Qt::AlignRight | Qt::AlignBottom, 0, 9},
        {"a minimum width",
         QStringLiteral("Abdelkader_le_magnifique_du_tournoi_sans_espace"),
         true,
         Qt::AlignLeft | Qt::AlignTop,
         0,
         -1,
         {},
         90},
    };
    const int widths[] = {0, 40, 120, 180, 220, 260, 600, 5000};
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlainLabel kept(c.text);
        QLabel plain(c.text);
        plain.setTextFormat(Qt::PlainText);
        for (QLabel* label : {static_cast<QLabel*>(&kept), &plain}) {
            label->setFont(Fonts::sans(13, 600));
            c.applyTo(*label);
        }
        EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
        EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
        for (int width : widths)
            EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << width;

        PlainLabel again(c.text);
        again.setFont(kept.font());
        c.applyTo(again);
        const qint64 before = TextMeasures::shaped();
        (void)again.sizeHint();
        (void)again.minimumSizeHint();
        for (int width : widths) (void)again.heightForWidth(width);
        EXPECT_EQ(TextMeasures::shaped(), before);
    }
}

// Widths past a wrapped text's longest line are one measure, not one each.
TEST_F(KeptTextTest, AWrappedTextIsShapedOnceForEveryWidthItsLinesFit) {
    PlainLabel label(QStringLiteral("Entrée : 35💎  ·  Cagnotte : 140💎"));
    label.setFont(Fonts::sans(12.5, 400));
    label.setWordWrap(true);
    const int line = label.heightForWidth(2000);
    const qint64 before = TextMeasures::shaped();
    for (int width = 400; width < 1000; width += 7) EXPECT_EQ(label.heightForWidth(width), line);
    EXPECT_EQ(TextMeasures::shaped(), before);
}

// A text of thousands of letters, each its own (a message or news body), is shaped once for
// each width it is measured at, as a short one is: measured again, or painted, it is not.
TEST_F(KeptTextTest, ALongTextIsShapedOncePerWidth) {
    const QString text = test::freshWords(4000);
    auto* label = place(new PlainLabel(text), 300);
    label->setWordWrap(true);
    const auto measureLabel = [&] {
        (void)label->sizeHint();
        (void)label->minimumSizeHint();
        for (int width : {220, 300}) (void)label->heightForWidth(width);
    };
    qint64 before = TextMeasures::shaped();
    measureLabel();
    const qint64 labelShaped = TextMeasures::shaped() - before;
    EXPECT_GT(labelShaped, 0);
    measureLabel();
    EXPECT_EQ(TextMeasures::shaped() - before, labelShaped);

    auto* paragraph = place(new Paragraph, 300);
    before = TextMeasures::shaped();
    paragraph->setText(text);
    const int height = paragraph->heightForWidth(300);
    EXPECT_EQ(TextMeasures::shaped() - before, 1);
    paragraph->setFixedHeight(height);
    EXPECT_EQ(paragraph->heightForWidth(300), height);
    EXPECT_GT(paragraph->lineCount(300), 20);
    EXPECT_GT(pixelsOf(paragraph->grab().toImage(), VorlenTheme::of(paragraph).textSecondary), 100);
    EXPECT_EQ(TextMeasures::shaped() - before, 1);
}

// Laid-out lines hold every glyph, and only so many letters' worth are kept; their sizes, which
// hold only their text, are kept for longer.
TEST_F(KeptTextTest, LaidOutLinesAreKeptWithinTheirBoundTheirSizesLonger) {
    const QFont font = Fonts::sans(13);
    const auto laidOut = [&](const QString& text) {
        return TextMeasures::lines(font, text, 300, 20, Qt::AlignLeft, Qt::LeftToRight);
    };
    const auto measured = [&](const QString& text) {
        return TextMeasures::linesSize(font, text, 300, 20, Qt::AlignLeft, Qt::LeftToRight);
    };
    const QString first = test::freshWords(4000);
    const QSize size = measured(first);
    // Each of these costs four pieces of the bound.
    for (int i = 1; i <= TextMeasures::kKeptLines / 4; ++i) (void)laidOut(test::freshWords(4000));
    const qint64 before = TextMeasures::shaped();
    EXPECT_EQ(measured(first), size);
    EXPECT_EQ(TextMeasures::shaped(), before);
    EXPECT_EQ(laidOut(first)->layout.text(), first);
    EXPECT_EQ(TextMeasures::shaped(), before + 1);
}

// A repaint blits the text painted before; a new colour, theme or text paints it afresh.
TEST_F(KeptTextTest, RepaintsBlitTheTextAndAChangePaintsItAfresh) {
    auto* elided = place(new ElidedLabel, 120);
    elided->setText(QStringLiteral("Abdelkader_le_magnifique_du_tournoi_💎"));
    auto* paragraph = place(new Paragraph, 200);
    paragraph->setText(QStringLiteral("Le vainqueur 🤝 reçoit la coupe et 3 200 pièces."));
    paragraph->setFixedHeight(paragraph->heightForWidth(200));
    auto* plain = place(new PlainLabel(QStringLiteral("Coupe du soir 💎")), 200);
    const std::vector<QWidget*> labels{elided, paragraph, plain};
    const auto setInk = [&](ThemeColor ink) {
        elided->setColor(ink);
        paragraph->setColor(ink);
        plain->setColor(ink);
    };

    auto* button = place(new GoldButton(QStringLiteral("S'inscrire 🤝")), 220);
    button->setDiamondPrice(50);

    setInk(QColor(Qt::red));
    for (QWidget* label : labels) label->grab();
    button->grab();
    const int kept = pictures.texts.size();
    EXPECT_EQ(kept, 4);
    std::vector<QImage> first;
    for (QWidget* label : labels) first.push_back(label->grab().toImage());
    button->grab();
    EXPECT_EQ(pictures.texts.size(), kept) << "a repaint paints the text again";
    for (const QImage& shot : first) EXPECT_GT(pixelsOf(shot, Qt::red), 10);

    setInk(QColor(Qt::cyan));
    for (QWidget* label : labels) {
        const QImage shot = label->grab().toImage();
        EXPECT_EQ(pixelsOf(shot, Qt::red), 0);
        EXPECT_GT(pixelsOf(shot, Qt::cyan), 10);
    }

    // A colour of the theme follows a change of theme.
    setInk(&VorlenTheme::gold);
    const VorlenTheme* other = nullptr;
    for (const VorlenTheme& theme : VorlenTheme::all())
        if (theme.gold != themes.theme().gold) other = &theme;
    ASSERT_NE(other, nullptr);
    const QColor before = themes.theme().gold;
    for (QWidget* label : labels) EXPECT_GT(pixelsOf(label->grab().toImage(), before), 10);
    themes.setTheme(*other);
    settle();
    for (QWidget* label : labels) {
        const QImage shot = label->grab().toImage();
        EXPECT_GT(pixelsOf(shot, other->gold), 10);
    }

    // The name cut at the end keeps its start; a new text is painted, not the kept one.
    EXPECT_TRUE(elided->shownText().endsWith(QChar(0x2026)));
    const QImage longName = elided->grab().toImage();
    elided->setText(QStringLiteral("Li"));
    EXPECT_GT(pixelsApart(elided->grab().toImage(), longName, 40), 20);
}

// A name at its length cap without a blank breaks anywhere or is cut: the column it stands in
// keeps its width, and every line of it is painted inside.
TEST_F(KeptTextTest, AnUnbrokenNameKeepsToItsColumn) {
    const QString name(64, u'W');
    const std::function<QWidget*()> makers[] = {
        [&] { return new DialogCard(name, QStringLiteral("Bloquer ") + name + u'?'); },
        [&] { return ListView::makeHeader(name, 3); },
        [&] {
            AppNotification notification;
            notification.title = name;
            notification.body = name;
            return new NotificationTile(notification);
        },
    };
    constexpr int kColumn = 320;
    for (const auto& make : makers) {
        QWidget column(&frame);
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* shown = make();
        SCOPED_TRACE(shown->metaObject()->className());
        layout->addWidget(shown);
        EXPECT_LE(column.minimumSizeHint().width(), kColumn);
        column.setFixedWidth(kColumn);
        column.resize(kColumn, column.heightForWidth(kColumn) > 0 ? column.heightForWidth(kColumn)
                                                                  : column.sizeHint().height());
        column.show();
        layout->activate();
        const QList<QWidget*> texts = column.findChildren<QWidget*>();
        int named = 0;
        for (const QWidget* text : texts) {
            const bool paragraph = qobject_cast<const Paragraph*>(text) != nullptr;
            const auto* elided = qobject_cast<const ElidedLabel*>(text);
            if (!paragraph && !elided) continue;
            ++named;
            const QRect box(text->mapTo(&column, QPoint()), text->size());
            EXPECT_TRUE(column.rect().contains(box)) << text->objectName().toStdString();
            if (paragraph) {
                EXPECT_GE(text->height(), text->heightForWidth(text->width()));
            }
            if (elided) {
                EXPECT_TRUE(elided->shownText().endsWith(QChar(0x2026)));
            }
        }
        EXPECT_GE(named, 1);
        // The name is painted up to the column's far side, not clipped short of it nor past it.
        const QImage shot = column.grab().toImage();
        int inkAtEnd = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = kColumn * 3 / 4; x < kColumn; ++x)
                inkAtEnd += qGray(shot.pixel(x, y)) > 150 ? 1 : 0;
        EXPECT_GT(inkAtEnd, 10);
    }
}

}  // namespace
}  // namespace vorlen
