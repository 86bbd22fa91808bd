// The online page's views: texts, banners, menu, lobby, chat and gift sheets, the gift flight.
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <limits>

#include "app/game/gift_visuals.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/community/dm_screen.h"
#include "app/ui/community/report_dialog.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/online/chat_sheet.h"
#include "app/ui/online/friend_picker.h"
#include "app/ui/online/gift_sheet.h"
#include "app/ui/online/online_banners.h"
#include "app/ui/online/online_lobby.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/online/online_texts.h"
#include "app/ui/table/gift_flight_layer.h"
#include "tests/support/field_look.h"
#include "tests/support/online_game_fixture.h"
#include "tests/support/scripted_table.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

using namespace Qt::StringLiterals;

// Sets the shared current texts to French. The fixture's destructor clears them again.
void useFrench() {
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
}

// Tests that take a localization as an argument use these directly, without changing the shared
// current texts.
const AppLocalizationsFr kFrench;
const AppLocalizationsAr kArabic;

TEST(OnlineTextsTest, CodesAreMatchedExactlyAndUnknownOnesGetTheGenericText) {
    struct Case {
        QString code;
        QString error;
        QString notice;
    };
    const QString genericError = u"Une erreur inattendue s'est produite."_s;
    const QString genericNotice = u"Action impossible — réessayez."_s;
    const QString playLimit =
        u"Vos parties du jour sont épuisées — elles reviennent demain. Le jeu contre l'IA reste illimité."_s;
    // Codes match exactly: "Server_full", differing only in case, falls to the generic error. An
    // empty code gets both generic texts.
    for (const Case& c : {
             Case{u"server_full"_s, u"Serveurs saturés — réessayez dans un instant."_s,
                  genericNotice},
             Case{u"Server_full"_s, genericError, genericNotice},
             Case{u"connection"_s, u"Connexion au serveur perdue."_s, genericNotice},
             Case{u"gift_self"_s, genericError, u"Vous ne pouvez pas vous offrir un cadeau."_s},
             // The allowance used up says so, not "try again".
             Case{u"play_limit"_s, playLimit, playLimit},
             Case{u""_s, genericError, genericNotice},
         }) {
        EXPECT_EQ(OnlineTexts::errorText(kFrench, c.code), c.error) << c.code.toStdString();
        EXPECT_EQ(OnlineTexts::noticeText(kFrench, c.code), c.notice) << c.code.toStdString();
    }
    // A gift code and the same code prefixed "vip" give one notice.
    EXPECT_EQ(OnlineTexts::noticeText(kFrench, u"gift_unknownGift"_s),
              OnlineTexts::noticeText(kFrench, u"vipgift_unknownGift"_s));
    EXPECT_EQ(OnlineTexts::noticeText(kArabic, u"play_limit"_s),
              u"انتهت لعباتُك اليوم — تعود غدًا. والعبُ مع الذكاء بلا حدود."_s);
    EXPECT_EQ(OnlineTexts::errorText(kArabic, u"no_seat"_s), u"لا مقعد متاح على هذه الطاولة."_s);
}

TEST(OnlineTextsTest, LongChatLinesFromOthersAreShownCapped) {
    EXPECT_EQ(OnlineTexts::shownChat(u"salam"_s), u"salam"_s);
    const QString exact(OnlineTexts::kShownChatChars, u'a');
    EXPECT_EQ(OnlineTexts::shownChat(exact), exact);
    // A line longer than the cap keeps kShownChatChars characters and gains an ellipsis, U+2026,
    // so its size is the cap plus 1. A line exactly at the cap is unchanged.
    const QString shown = OnlineTexts::shownChat(QString(50000, u'b'));
    EXPECT_EQ(shown.size(), OnlineTexts::kShownChatChars + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // A pair of surrogates across the cut is not split.
    const QString emoji = QString(OnlineTexts::kShownChatChars - 1, u'c') + u"😀😀"_s;
    EXPECT_FALSE(OnlineTexts::shownChat(emoji).chopped(1).back().isHighSurrogate());
}

// The controller takes the scripted table's client. Commands it sends can then be read back from
// the table and filtered by sentTypes.
class OnlineViewsTest : public test::UiTest {
protected:
    OnlineViewsTest() {
        controller = std::make_unique<OnlineGameController>(table.takeClient(), [](GameSound) {});
        navigator().setRoot(new QWidget);
    }
    ~OnlineViewsTest() override {
        // The controller is disposed before the scripted table whose client it took is destroyed.
        controller->dispose();
        AppText::setCurrent(nullptr);
    }
    // Returns every sent command whose "type" equals type, in send order. A command without a type
    // compares as "".
    std::vector<Json> sentTypes(const char* type) const {
        std::vector<Json> out;
        for (const auto& command : table.commands()) {
            if (command.value("type", "") == type) out.push_back(command);
        }
        return out;
    }

    test::ScriptedTable table;
    std::unique_ptr<OnlineGameController> controller;
};

TEST_F(OnlineViewsTest, NamesInSentencesAreIsolatedAndShownAsPlainText) {
    useFrench();
    // A right-to-left override in a name cannot reorder the rest of the sentence.
    const QString hostile = u"\u202Emoc.live<b>x</b>"_s;
    const QString sentence = inviteText(hostile);
    EXPECT_EQ(sentence, u"\u2068"_s + hostile + u"\u2069 vous invite à sa table"_s);
    InviteBanner banner([] {}, [] {});
    InviteEvent invite;
    invite.displayName = hostile;
    banner.setInvite(invite);
    for (auto* label : banner.findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    // The chip is made without a parent, so it is deleted here by hand.
    auto* chip = makeWatchersChip(nullptr);
    for (auto* label : chip->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    delete chip;
}

TEST_F(OnlineViewsTest, BannerTexts) {
    useFrench();
    // A player sees the bare count. A spectator sees a prefix, with the count isolated
    // left-to-right so that it reads the same in Arabic.
    EXPECT_EQ(watchersText(3, false), u"3"_s);
    EXPECT_EQ(watchersText(3, true), u"Spectateur · "_s + ltrIsolate(u"3"_s));
    EXPECT_EQ(standsGiftText(u"Ali a offert un cadeau à Sara"_s, u"rose"_s),
              u"Ali a offert un cadeau à Sara 🌹"_s);
    // A VIP gift has no catalogue emoji.
    EXPECT_EQ(standsGiftText(u"x"_s, u"vip_box"_s), u"x 🎁"_s);
}

TEST_F(OnlineViewsTest, TheMenuSendsTrimmedCodesAndNothingForBlanks) {
    OnlineMenuView menu(*controller, [] {});
    // Blank input sends no join, " ab " sends "ab", and an already clean code goes out as typed.
    for (const auto& [typed, sent] : std::vector<std::pair<QString, std::optional<QString>>>{
             {u"   "_s, std::nullopt}, {u" ab "_s, u"ab"_s}, {u"XyZ9"_s, u"XyZ9"_s}}) {
        const size_t before = sentTypes("join").size();
        menu.codeField()->setText(typed);
        QTest::mouseClick(menu.joinButton(), Qt::LeftButton);
        settle();
        const auto joins = sentTypes("join");
        if (!sent) {
            EXPECT_EQ(joins.size(), before);
        } else {
            ASSERT_EQ(joins.size(), before + 1);
            EXPECT_EQ(QString::fromStdString(joins.back()["code"]), *sent);
        }
        EXPECT_EQ(menu.codeField()->text(), typed);  // the field keeps what was typed
    }
    QTest::mouseClick(menu.quickButton(), Qt::LeftButton);
    // Two clicks send two quick frames. The button does not block a repeat.
    QTest::mouseClick(menu.quickButton(), Qt::LeftButton);
    EXPECT_EQ(sentTypes("quick").size(), 2U);
}

// The box of the pixels of `image` inside `area` that stand far from the colour at `blank`.
QRect inkBox(const QImage& image, const QRect& area, QPoint blank) {
    // The colour at blank is taken as the background. A pixel is ink when its summed RGB distance
    // from it exceeds 150, and the box is the union of those pixels, empty if there are none.
    const QColor ground = image.pixelColor(blank);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - ground.red()) +
                                 std::abs(c.green() - ground.green()) +
                                 std::abs(c.blue() - ground.blue());
            if (distance > 150) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// `text` drawn alone, white on black, with nothing to clip it.
QRect referenceInk(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
    // A canvas large enough that no edge clips the centred text, so the box gives the text's full
    // ink size.
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::white);
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(direction);
    p.drawText(QRectF(image.rect()), text, option);
    p.end();
    return inkBox(image, image.rect(), {0, 0});
}

TEST_F(OnlineViewsTest, TileTitlesArePaintedWholeFromTheReadingStart) {
    // Arabic letters drawn one by one do not join and come out wider than the shaped word; a
    // box cut to the Latin font's height clips the dots under the Arabic letters.
    const QFont font = Fonts::sans(18, 800);
    const QFontMetricsF metrics(font);
    const QString arabic = u"لعب سريع"_s;
    qreal oneByOne = 0;
    for (const QChar c : arabic) oneByOne += metrics.horizontalAdvance(c);
    // If drawing letter by letter were not more than 6 px wider than the shaped word, a matching
    // width below could not prove the title was shaped.
    ASSERT_GT(oneByOne - metrics.horizontalAdvance(arabic), 6) << "the width could not tell";

    for (const bool french : {true, false}) {
        useLanguage(french);
        const QString title = french ? u"Partie rapide"_s : arabic;
        const Qt::LayoutDirection direction = french ? Qt::LeftToRight : Qt::RightToLeft;
        BigAction tile(Icon::bolt);
        tile.setLayoutDirection(direction);
        tile.setTexts(title, QString());
        tile.resize(360, 94);
        const QImage image = tile.grab().toImage();
        // The text column lies between the icon disc (18 + 50 + 14) and the chevron (18 + 24 + 8).
        const int start = 82;
        const int end = 50;
        const QRect column(french ? start : end, 4, 360 - start - end, 86);
        // The background sample is taken at the column's middle near its top, 6 px down, above the
        // text.
        const QRect ink = inkBox(image, column, {column.center().x(), 6});
        const QRect reference = referenceInk(font, title, direction);
        // Ink within 2 px of the unclipped width and 1 px of its height means the title is neither
        // cut nor spread letter by letter.
        EXPECT_NEAR(ink.width(), reference.width(), 2) << french;
        EXPECT_NEAR(ink.height(), reference.height(), 1) << french;
        // French starts at the left of the column, Arabic at its right.
        if (french) {
            EXPECT_LE(ink.left() - column.left(), 3);
        } else {
            EXPECT_LE(column.right() - ink.right(), 3);
        }
    }
}

TEST(OnlineLobbyTest, SeatsAreSeenFromTheViewerAndComputersLeaveSeatsOpen) {
    LobbyEvent lobby;
    lobby.you = 1;
    lobby.seats = {LobbySeat{.seat = 1, .name = u"Moi"_s}, LobbySeat{.seat = 0, .name = u"Ali"_s},
                   LobbySeat{.seat = 3, .ai = true}};
    // Seats are turned so the viewer sits at 0: view index = (seat − you) & 3. Ali at seat 0 with
    // you = 1 goes to (0 − 1) & 3 = 3. The computer's seat 3 maps to 2 and is left empty.
    auto seats = lobbyViewSeats(lobby);
    EXPECT_EQ(seats[0]->name, u"Moi"_s);
    EXPECT_EQ(seats[3]->name, u"Ali"_s);  // (0 − 1) & 3
    EXPECT_FALSE(seats[1]);
    EXPECT_FALSE(seats[2]);  // the computer's seat is open to invite
    // With no viewer seat, seats keep their own numbers, so Moi stays at 1.
    lobby.you.reset();
    seats = lobbyViewSeats(lobby);
    EXPECT_EQ(seats[1]->name, u"Moi"_s);
}

TEST(FriendPickerTest, NotesFollowWhoIsOnline) {
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    const FriendPlayer on{.id = u"a"_s, .displayName = u"A"_s, .online = true};
    const FriendPlayer off{.id = u"b"_s, .displayName = u"B"_s};
    // No friends gives one note, and only offline friends gives another. With anyone online there
    // is no note.
    EXPECT_TRUE(FriendPickerPanel::noteFor({}).startsWith(u"Aucun ami pour l'instant"_s));
    EXPECT_TRUE(FriendPickerPanel::noteFor({off}).startsWith(u"Aucun ami en ligne"_s));
    EXPECT_TRUE(FriendPickerPanel::noteFor({off, on}).isEmpty());
    AppText::setCurrent(nullptr);
}

// The heading between online and offline friends is a quiet line: small, regular, muted ink.
TEST_F(OnlineViewsTest, TheOfflineHeadingOfTheFriendPickerIsSmallAndMuted) {
    for (const bool french : {true, false}) {
        useLanguage(french);
        SCOPED_TRACE(french ? "fr" : "ar");
        const FriendPlayer on{.id = u"a"_s, .displayName = u"Amina"_s, .online = true};
        const FriendPlayer off{.id = u"b"_s, .displayName = u"Brahim"_s};
        // One online and one offline friend, so the list shows a heading between them.
        FriendPickerPanel panel({on, off}, u"comme partenaire"_s, &frame);
        panel.resize(360, 420);
        panel.show();
        settle();
        const QString title = french ? u"Hors ligne"_s : u"غير متّصلين"_s;
        QWidget* heading = nullptr;
        // Finds the heading by its text property, which holds for any widget that exposes "text".
        for (QWidget* child : panel.findChildren<QWidget*>())
            if (child->property("text").toString() == title) heading = child;
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->font().pixelSize(), 12);
        EXPECT_EQ(heading->font().weight(), QFont::Normal);

        // The strongest ink of the painted words is the muted colour.
        const VorlenTheme& theme = VorlenTheme::of(heading);
        const QImage shot = frame.grab(QRect(heading->mapTo(&frame, QPoint()), heading->size()))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        // The top-left pixel is taken as paper. The pixel farthest from it is taken as the
        // strongest ink of the painted words.
        const QColor paper = shot.pixelColor(0, 0);
        const auto apart = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        QColor strongest = paper;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (apart(shot.pixelColor(x, y), paper) > apart(strongest, paper))
                    strongest = shot.pixelColor(x, y);
        ASSERT_GT(apart(strongest, paper), 60) << "nothing painted";
        // The strongest ink must lie within a summed distance of 30 from the theme's muted text
        // colour.
        EXPECT_LE(apart(strongest, theme.textMuted), 30)
            << strongest.name().toStdString() << " on " << paper.name().toStdString() << " "
            << theme.textMuted.name().toStdString();
    }
}

TEST_F(OnlineViewsTest, TheChatSheetSendsTrimmedTextAndNamesItsSpeakers) {
    useFrench();
    auto* sheet = new ChatSheet(*controller, {});
    navigator().showSheet(sheet);
    settle();
    EXPECT_TRUE(sheet->emptyText()->isVisible());
    // The sheet offers 8 ready phrases and shows its empty text while there is no chat yet.
    EXPECT_EQ(sheet->phraseChips().size(), 8);
    sheet->input()->setText(u"   "_s);
    // Whitespace-only text sends nothing and stays in the field.
    sheet->send();
    EXPECT_TRUE(sentTypes("chat").empty());
    EXPECT_EQ(sheet->input()->text(), u"   "_s);
    sheet->input()->setText(u"  salut  "_s);
    // Trimmed text is sent, and the field is cleared after a send.
    sheet->send();
    ASSERT_EQ(sentTypes("chat").size(), 1U);
    EXPECT_EQ(sentTypes("chat").back()["text"], "salut");
    EXPECT_TRUE(sheet->input()->text().isEmpty());
    // The field takes at most 200 characters.
    auto* line = qobject_cast<QLineEdit*>(sheet->input()->editor());
    ASSERT_NE(line, nullptr);
    // Typing 250 characters leaves 200 in the field.
    QTest::keyClicks(line, QString(250, u'x'));
    EXPECT_EQ(sheet->input()->text().size(), 200);

    // The user's own line is "Vous". A seat outside the table, such as 7 or −1, falls back to
    // "Joueur".
    EXPECT_EQ(sheet->senderOf(ChatLogEntry{0, {}, true, std::nullopt}), u"Vous"_s);
    EXPECT_EQ(sheet->senderOf(ChatLogEntry{7, {}, false, std::nullopt}), u"Joueur"_s);
    EXPECT_EQ(sheet->senderOf(ChatLogEntry{-1, {}, false, std::nullopt}), u"Joueur"_s);
}

// Where the ink of a colour leans across a widget: below 0 left of its middle, above 0 right.
double inkLean(QWidget* widget, const QColor& ink) {
    // Averages the horizontal offset from the widget's centre of every pixel within a summed
    // distance of 60 of ink. It returns 0 when no pixel matches.
    const QImage shot = widget->grab().toImage();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) +
                    qAbs(c.blue() - ink.blue()) <
                60) {
                sum += x + 0.5 - shot.width() / 2.0;
                ++count;
            }
        }
    }
    return count ? sum / count : 0;
}

TEST_F(OnlineViewsTest, SendArrowsPointTheWayTheTextReads) {
    auto* sheet = new ChatSheet(*controller, {});
    navigator().showSheet(sheet);
    settle();
    auto* chatSend = sheet->findChild<QAbstractButton*>(u"online.chatSend"_s);
    ASSERT_NE(chatSend, nullptr);
    // The direct-message send button is placed on the same sheet so both are grabbed under the
    // same theme.
    auto* dmSend = new SendButton(sheet);
    dmSend->show();
    const QColor ink = VorlenTheme::of(sheet).onGold;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        chatSend->setLayoutDirection(direction);
        dmSend->setLayoutDirection(direction);
        const double chat = inkLean(chatSend, ink);
        const double dm = inkLean(dmSend, ink);
        // A lean of more than 0.3 px shows the arrow really points one way and is not symmetric.
        EXPECT_GT(qAbs(chat), 0.3);
        // Both planes lean the same way, and the other way in the other direction.
        EXPECT_EQ(chat > 0, dm > 0) << int(direction);
        // A positive lean, toward the right, is expected only for right-to-left layouts.
        EXPECT_EQ(chat > 0, direction == Qt::RightToLeft) << int(direction);
    }
}

TEST_F(OnlineViewsTest, ChatAndReportFieldsAreFilledBoxesWithoutABorderLine) {
    const VorlenTheme& theme = themes.theme();
    auto* sheet = new ChatSheet(*controller, {});
    navigator().showSheet(sheet);
    DialogCard* card = makeReportCard(u"Ali"_s);
    navigator().showDialog(card);
    settle();
    struct Case {
        TextField* field;
        // 24-px corners leave the fill clear near the field's corner, while 10-px corners reach
        // into it, hence the expected !round.
        bool round;  // corners of 24, else of 10
    };
    // The chat sheet's input and the report dialog's field, both shown at once.
    for (const Case& c : {Case{sheet->input(), true}, Case{card->findChild<TextField*>(), false}}) {
        ASSERT_NE(c.field, nullptr);
        const test::FieldLook look = test::fieldLook(c.field);
        EXPECT_FALSE(test::hasBorderLine(c.field)) << look.edge.name().toStdString();
        EXPECT_TRUE(test::near(look.fill, theme.surfaceHigh)) << look.fill.name().toStdString();
        EXPECT_EQ(test::fillsNearCorner(c.field, theme.surfaceHigh), !c.round);
    }
}

TEST_F(OnlineViewsTest, OnlyOtherPlayersLinesWithAnIdCanBeReported) {
    std::vector<ChatLogEntry> reported;
    ChatLogBubble own(ChatLogEntry{0, u"x"_s, true, u"me"_s}, u"Vous"_s);
    ChatLogBubble ai(ChatLogEntry{1, u"x"_s, false, std::nullopt}, u"IA"_s);
    ChatLogBubble other(ChatLogEntry{2, QString(3000, u'y'), false, u"p2"_s}, u"P"_s);
    int asked = 0;
    for (auto* bubble : {&own, &ai, &other}) {
        QObject::connect(bubble, &ChatLogBubble::reportRequested, [&] { ++asked; });
        // A 600 ms hold counts as a long press. Only the other player's line, which has an id and
        // is not the user's own, asks to be reported.
        QTest::mousePress(bubble, Qt::LeftButton);
        advance(600);
        QTest::mouseRelease(bubble, Qt::LeftButton);
    }
    EXPECT_EQ(asked, 1);
    // A 3000-character line is shown capped like any chat line, at the cap plus the ellipsis.
    EXPECT_EQ(other.shownText().size(), OnlineTexts::kShownChatChars + 1);
    // A short tap is not a long press.
    QTest::mousePress(&other, Qt::LeftButton);
    advance(200);
    QTest::mouseRelease(&other, Qt::LeftButton);
    // Advancing after release shows that a 200 ms tap does not fire a late report either.
    advance(600);
    EXPECT_EQ(asked, 1);
}

TEST(GiftSheetTest, CostLines) {
    struct Case {
        int price;
        qint64 owned;
        int recipients;
        GiftCost cost;
    };
    // In every case the first field equals the price times the recipients that stock does not
    // cover, for example 5 × (3 − 1) = 10. A negative stock counts as none, giving 5 × 3 = 15.
    for (const Case& c :
         {Case{5, 1, 3, {10, 3, true}}, Case{5, 3, 3, {0, 3, true}}, Case{5, 5, 3, {0, 3, true}},
          Case{5, 4, 1, {0, 4, true}}, Case{20, 0, 1, {20, 0, false}},
          // A stock from the server may be any number.
          Case{5, std::numeric_limits<qint64>::min(), 3, {15, 3, false}},
          Case{5,
               std::numeric_limits<qint64>::max(),
               1,
               {0, std::numeric_limits<qint64>::max(), true}}}) {
        EXPECT_EQ(giftCostOf(c.price, c.owned, c.recipients), c.cost) << c.owned;
    }
}

TEST_F(OnlineViewsTest, TheGiftSheetStartsWithTheFirstTargetAndSendsOnATap) {
    useFrench();
    std::vector<std::pair<int, QString>> sent;
    GiftSheetArgs args;
    // With two targets there are three recipient chips, since "À tous" is added. The first target,
    // seat 1, starts chosen.
    args.targets = {{1, u"Ali"_s}, {3, u"Sara"_s}};
    args.onSend = [&](int to, QString id) { sent.emplace_back(to, id); };
    GiftSheet sheet(args);
    EXPECT_EQ(sheet.to(), 1);
    EXPECT_EQ(sheet.recipientChips().size(), 3);  // with "À tous"
    EXPECT_TRUE(sheet.vipTiles().isEmpty());
    EXPECT_EQ(sheet.footnote(), u"Le prix est débité de vos diamants."_s);
    // Choosing −1 picks everyone and changes the footnote. The first gift tile then sends rose to
    // −1 at once.
    sheet.choose(-1);
    EXPECT_TRUE(sheet.footnote().startsWith(u"Le cadeau part vers"_s));
    ASSERT_EQ(sheet.giftTiles().size(), 6);
    sheet.giftTiles().front()->click();
    EXPECT_EQ(sent, (std::vector<std::pair<int, QString>>{{-1, u"rose"_s}}));

    GiftSheetArgs one;
    one.targets = {{2, u"Ali"_s}};
    one.vipLeft = 2;
    // A single target gets no "À tous" chip, and vipLeft 2 brings three VIP tiles.
    GiftSheet single(one);
    EXPECT_EQ(single.recipientChips().size(), 1);
    EXPECT_EQ(single.vipTiles().size(), 3);
    // With no targets the sheet offers no gift tiles.
    EXPECT_TRUE(GiftSheet(GiftSheetArgs{}).giftTiles().isEmpty());  // nobody to give to
}

TEST_F(OnlineViewsTest, GiftRecipientsWrapInsideAPhoneWideSheet) {
    useFrench();
    GiftSheetArgs args;
    args.targets = {{1, u"Mohamed Lemine Ould Ahmed"_s},
                    {2, u"Fatimetou Mint Sidi Mohamed"_s},
                    {3, u"Aminetou Mint Brahim Salem"_s}};
    args.vipLeft = 3;
    auto* sheet = new GiftSheet(args);
    navigator().showSheet(sheet);
    // A 360-px-wide frame, phone-sized. The long names must wrap the chips onto several rows
    // inside the sheet.
    frame.resize(360, 800);
    settle();
    // The chips take several lines; nothing is pushed past the sheet's sides.
    EXPECT_LE(sheet->width(), 360);
    QSet<int> lines;
    for (QAbstractButton* chip : sheet->recipientChips()) {
        const QRect box(chip->mapTo(sheet, QPoint(0, 0)), chip->size());
        EXPECT_TRUE(sheet->rect().contains(box)) << chip->text().toStdString();
        // Each distinct chip top is one row, so at least two tops means the chips wrapped.
        lines.insert(box.top());
    }
    EXPECT_GE(lines.size(), 2);
    for (QAbstractButton* tile : sheet->vipTiles()) {
        EXPECT_TRUE(sheet->rect().contains(QRect(tile->mapTo(sheet, QPoint(0, 0)), tile->size())));
    }
}

TEST_F(OnlineViewsTest, TheGiftSheetWithoutRecipientsExplainsOnTwoLines) {
    for (const bool french : {true, false}) {
        AppText::setCurrent(
            french ? std::shared_ptr<AppLocalizations>(std::make_shared<AppLocalizationsFr>())
                   : std::make_shared<AppLocalizationsAr>());
        // With no targets the sheet shows an explanation paragraph in place of the gift tiles.
        auto* sheet = new GiftSheet(GiftSheetArgs{});
        navigator().showSheet(sheet);
        frame.resize(900, 800);
        settle();
        auto* text = sheet->findChild<Paragraph*>(u"online.giftNoTarget"_s);
        ASSERT_NE(text, nullptr);
        // Wide enough for both sentences on one line: only the break parts them.
        EXPECT_EQ(text->lineCount(text->width()), 2);
        navigator().close(sheet);
        settle();
    }
}

// Every flight made here has id 1, so setting it twice counts as the same flight in the layer
// test. Its visuals come from the gift id.
GiftFlight flightOf(const QString& id, std::optional<int> from, int to) {
    GiftFlight flight;
    flight.id = 1;
    flight.fromSeat = from;
    flight.toSeat = to;
    flight.fromName = u"A"_s;
    flight.toName = u"B"_s;
    flight.visuals = giftVisualsFor(id);
    return flight;
}

TEST(GiftFlightTest, FramesFollowThePath) {
    const QSizeF size(800, 1000);
    const GiftFlight rose = flightOf(u"rose"_s, 0, 2);
    // On an 800 × 1000 area, seat 0 starts at (400, 780) and seat 2 lands at (400, 160).
    const auto g = GiftFlightGeometry::of(rose, size);
    EXPECT_EQ(g.from, QPointF(400, 780));
    EXPECT_EQ(g.to, QPointF(400, 160));
    const double f = rose.travelFraction();
    // Fades in over 8 % of the path; the sender's chip is gone at 42 %.
    EXPECT_NEAR(GiftFlightFrame::at(rose, g, 0.04 * f).opacity, 0.5, 1e-9);
    EXPECT_NEAR(GiftFlightFrame::at(rose, g, 0.42 * f).senderOpacity, 0, 1e-9);
    const auto landed = GiftFlightFrame::at(rose, g, f);
    EXPECT_FALSE(landed.inFlight);
    EXPECT_NEAR(landed.pictureScale, 1.47, 1e-9);
    EXPECT_NEAR(landed.recipientScale, 0.8, 1e-9);
    // At the end of the whole flight, time 1, the gift is fully faded out.
    EXPECT_NEAR(GiftFlightFrame::at(rose, g, 1).opacity, 0, 1e-9);
    // From the stands the gift starts just below the bottom edge.
    EXPECT_EQ(GiftFlightGeometry::of(flightOf(u"rose"_s, std::nullopt, 1), size).from,
              QPointF(400, 1030));
}

TEST(GiftFlightTest, TheLayerAnimatesOnlyWhileItsFlightRuns) {
    GiftFlightLayer layer;
    const GiftFlight rose = flightOf(u"rose"_s, 1, 3);
    layer.setFlight(rose, 1000);
    // The layer animates from its start up to start + total − 1 ms and stops at exactly start +
    // total.
    EXPECT_TRUE(layer.animating(1000));
    const qint64 total = rose.total().count();
    EXPECT_TRUE(layer.animating(1000 + total - 1));
    EXPECT_FALSE(layer.animating(1000 + total));
    // Setting the same flight id again keeps its start of 1000, so at 5000 the flight is long
    // over.
    layer.setFlight(rose, 5000);  // the same flight keeps its start
    EXPECT_FALSE(layer.animating(5000));
    GiftFlight next = rose;
    next.id = 2;
    // A new id restarts at 5000. Setting no flight stops the animation at once.
    layer.setFlight(next, 5000);
    EXPECT_TRUE(layer.animating(5000));
    layer.setFlight(std::nullopt, 5100);
    EXPECT_FALSE(layer.animating(5100));
}

}  // namespace
}  // namespace vorlen
