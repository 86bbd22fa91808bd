/*
 * Tests for the profile screen and its parts. ProfileTest builds on the community screen fixture
 * (frame, session, game server or scripted backend, messenger, navigator) and puts a
 * FakeImagePicker into the scope, so avatar changes read files written into a temporary folder.
 * Stand-alone parts are checked first: countryFlag, tagMatches, ProfileHeader, WalletCard and
 * LevelBlock. The screen tests sign in, open the page and drive it by clicks. ResettingProxy loses
 * the answers to changes so read-backs can be tested, and ScriptedProfileTest swaps in scripted
 * replies for refusals and dropped answers.
 */
#include "app/ui/profile/profile_screen.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/net/api_exception.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/players/diamonds_pill.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/profile/account_actions.h"
#include "app/ui/profile/country_flag.h"
#include "app/ui/profile/delete_account_dialog.h"
#include "app/ui/profile/gift_chips.h"
#include "app/ui/profile/level_block.h"
#include "app/ui/profile/profile_avatar.h"
#include "app/ui/profile/profile_header.h"
#include "app/ui/profile/profile_pills.h"
#include "app/ui/profile/profile_view.h"
#include "app/ui/profile/stats_grid.h"
#include "app/ui/profile/wallet_card.h"
#include "tests/support/community_screen_fixture.h"
#include "tests/support/fake_image_picker.h"
#include "tests/support/ink_contrast.h"
#include "tests/support/log_capture.h"
#include "tests/support/resetting_proxy.h"
#include "tests/support/session_fixture.h"

namespace vorlen {
namespace {

using test::runSync;

class ProfileTest : public test::CommunityScreenTest {
protected:
    // The fake picker is put into the scope before any screen is built, so ProfileScreen takes it
    // instead of a real dialog.
    ProfileTest() { frame.scope().imagePicker = &picker; }

    // The callback counts the page's requests to sign in. settle lets the first load finish before
    // a test inspects the page.
    ProfileScreen* openProfile() {
        profile = open(new ProfileScreen(frame.scope(), [this] { ++signIns; }));
        settle();
        return profile;
    }
    ProfileHeader* header() const { return profile->header(); }
    QString toast() { return messenger().currentText(); }

    // Chooses `choice` ("gallery", "camera", "delete") in the avatar sheet.
    void chooseInSheet(const QString& choice) {
        // Opens the sheet by clicking the avatar, then clicks the top layer's button named
        // "profile.avatarSheet." followed by the choice.
        click(header()->avatar());
        click(inTop<QAbstractButton>(QStringLiteral("profile.avatarSheet.") + choice));
    }
    // Searches only the topmost layer, so the sheet must already be open.
    bool sheetOffers(const QString& choice) const {
        return inTop<QAbstractButton>(QStringLiteral("profile.avatarSheet.") + choice) != nullptr;
    }

    // A file in the test's folder with these bytes, or of this size when `size` is given.
    QString file(const QString& name, const QByteArray& bytes, qint64 size = -1) {
        // With size given, the file is resized after writing. A file can then claim far more bytes
        // than its content without their being written, which is how the over-cap cases are made.
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        if (size >= 0) out.resize(size);
        return out.fileName();
    }
    // An 8x8 dark-cyan PNG. The avatar test later waits for this colour at the picture's centre.
    static QByteArray png() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QString avatarUrl() const { return session->session()->player.avatarUrl; }

    // Signs `account` in through `proxy`, which loses the answers of changes only, and opens
    // the profile.
    void openThrough(test::ResettingProxy& proxy, const server::Account& account) {
        // Logs in directly against the server, then lets reads through the proxy and points config
        // at the proxy's origin. Only then is the session made, so every request it sends goes
        // through the proxy.
        const AuthSession auth =
            runSync(ApiClient(config, test::kPatience)
                        .login(account.phone, QString::fromLatin1(server::kSeededPassword)));
        proxy.passReads();
        config = ApiConfig::fromOrigin(proxy.origin(QLatin1String(server::GameServer::basePath)));
        makeSession();
        runSync(session->signIn(auth));
        openProfile();
    }

    test::FakeImagePicker picker;
    QTemporaryDir folder;
    ProfileScreen* profile = nullptr;
    int signIns = 0;
};

// Exactly two ASCII letters, in any case, become the matching pair of regional indicator symbols.
// One or three letters, an empty code, digits and non-ASCII letters such as É or ß come back
// unchanged.
TEST(CountryFlag, TwoLettersBecomeRegionalIndicatorsAnythingElseStaysAsItIs) {
    const struct {
        const char16_t* code;
        const char16_t* shown;
    } cases[] = {{u"MR", u"🇲🇷"}, {u"mr", u"🇲🇷"}, {u"sN", u"🇸🇳"}, {u"M", u"M"},  {u"MRT", u"MRT"},
                 {u"", u""},     {u"1A", u"1A"}, {u"É!", u"É!"}, {u"ßa", u"ßa"}};
    for (const auto& c : cases) {
        EXPECT_EQ(countryFlag(QString::fromUtf16(c.code)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.code).toStdString();
    }
}

// Surrounding blanks and every '#' are ignored, and the typed letters match whatever their case.
// An inner blank or a missing character fails, an empty tag never matches, and a lowercase tag
// matches nothing, not even the same letters.
TEST(DeleteAccountDialog, TheTagMustBeTypedAsItIsOnTheProfile) {
    const struct {
        const char* typed;
        const char* tag;
        bool matches;
    } cases[] = {{" #k7q2zd ", "K7Q2ZD", true}, {"K7Q2ZD", "K7Q2ZD", true},
                 {"#K7#Q2ZD#", "K7Q2ZD", true}, {"K7Q2 ZD", "K7Q2ZD", false},
                 {"K7Q2Z", "K7Q2ZD", false},    {"", "", false},
                 {"anything", "", false},       {"k7q2zd", "k7q2zd", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(tagMatches(c.typed, c.tag), c.matches) << c.typed << " / " << c.tag;
    }
}

// A name and a city at their length cap, without a blank, are elided: the header keeps to the
// width of its column.
TEST(ProfileHeader, ALongUnbrokenNameAndCityKeepToTheColumn) {
    // Both strings are 64 characters with no break point. The header's minimum width hint and the
    // name label must still fit the 420-pixel column, and the shown name ends in an ellipsis.
    ProfileView view;
    view.player.displayName = QString(64, u'W');
    view.player.city = QString(64, u'W');
    ProfileHeader header;
    header.show(view);
    header.resize(420, 900);
    header.layout()->activate();
    EXPECT_LE(header.minimumSizeHint().width(), 420);
    EXPECT_LE(header.name()->width(), 420);
    EXPECT_TRUE(header.name()->shownText().endsWith(u'…'));
}

// Signed in as the seeded account u1, the Arabic page shows that account's name, location,
// diamonds and gifts. The pills and stat tiles are compared with the session's own stats rather
// than fixed numbers.
TEST_F(ProfileTest, ShowsTheSignedInPlayerFromTheGameServer) {
    signIn(QStringLiteral("u1"));
    openProfile();
    ASSERT_EQ(profile->page()->body()->state(), StateView::State::Content);
    const PlayerStatsView stats = *session->stats();
    EXPECT_EQ(header()->name()->text(), QStringLiteral(u"أحمد ولد محمد"));
    // The location begins with a right-to-left mark, then the flag, two spaces and the city, so
    // the line reads correctly in Arabic.
    EXPECT_EQ(header()->location()->text(), QStringLiteral(u"\u200F🇲🇷  نواكشوط"));
    EXPECT_FALSE(header()->vipPill()->isVisible());
    EXPECT_FALSE(header()->avatar()->vip());
    EXPECT_EQ(header()->diamonds()->balance(), 500);
    EXPECT_EQ(profile->wallet()->balance()->text(), "500");
    EXPECT_EQ(header()->pill(0)->value(), QString::number(stats.rating));
    EXPECT_EQ(header()->pill(1)->value(), QString::number(stats.winRate) + '%');
    EXPECT_EQ(header()->pill(2)->label(), QStringLiteral(u"المباريات"));
    EXPECT_NE(header()->rankProgress(), nullptr);
    EXPECT_EQ(header()->level()->isVisible(), stats.level > 0);
    ASSERT_FALSE(profile->wallet()->gifts()->chips().isEmpty());
    EXPECT_EQ(profile->wallet()->gifts()->chips().front().emoji, QStringLiteral(u"🌹"));
    EXPECT_FALSE(profile->wallet()->noGifts()->isVisible());
    EXPECT_TRUE(profile->statsGrid()->isVisible());
    EXPECT_FALSE(profile->statsSpinner()->isVisible());
    const QList<StatsGrid::Tile> tiles = profile->statsGrid()->tiles();
    ASSERT_EQ(tiles.size(), 6);
    EXPECT_EQ(tiles[3].value, QString::number(stats.losses));
    EXPECT_EQ(tiles[4].label, QStringLiteral(u"أفضل سلسلة"));

    // The camera badge sits at the bottom trailing corner: the left in Arabic.
    ProfileAvatar* avatar = header()->avatar();
    // In right-to-left layout the camera badge sits below and left of the avatar's centre. After
    // switching to French it moves right of the centre, and the labels follow the language.
    EXPECT_LT(avatar->badgeRect().center().x(), avatar->avatarRect().center().x());
    EXPECT_GT(avatar->badgeRect().center().y(), avatar->avatarRect().center().y());
    useLanguage(true);
    settle();
    EXPECT_GT(avatar->badgeRect().center().x(), avatar->avatarRect().center().x());
    EXPECT_EQ(header()->pill(1)->label(), "Taux de victoire");
    EXPECT_EQ(avatar->accessibleName(), "Photo de profil");
    EXPECT_EQ(profile->statsGrid()->tiles()[5].label, QStringLiteral("Série en cours"));
}

// u4 has VIP, and the sampled pixel lies where only the gold frame reaches. It is nearly opaque
// with the frame and nearly transparent once the avatar is shown again with false as its last
// argument.
TEST_F(ProfileTest, AnotherPlayerAVipMemberWearsTheGoldFrame) {
    signIn(QStringLiteral("u4"));
    ASSERT_TRUE(session->vipUntil().has_value());
    openProfile();
    EXPECT_EQ(header()->name()->text(), QStringLiteral("Mariem Diallo"));
    EXPECT_EQ(header()->location()->text(), QStringLiteral(u"\u200F🇸🇳  Dakar"));
    EXPECT_TRUE(header()->vipPill()->isVisible());
    EXPECT_EQ(header()->diamonds()->balance(), 2000);
    // The frame is painted around the avatar, where a player without VIP shows the card.
    ProfileAvatar* avatar = header()->avatar();
    EXPECT_TRUE(avatar->vip());
    // Beside the avatar, where only the frame reaches (the glow alone is nearly transparent).
    const auto opacityBeside = [&] { return avatar->grab().toImage().pixelColor(8, 66).alphaF(); };
    EXPECT_GT(opacityBeside(), 0.9);
    avatar->show({}, QStringLiteral("M"), false);
    EXPECT_LT(opacityBeside(), 0.2);
}

// Signed out, the body is Empty with an invitation, and its button calls the sign-in callback
// once. Signing u2 in afterwards, without reopening, turns the same page to content, so the page
// follows the session.
TEST_F(ProfileTest, SignedOutItInvitesToSignInAndFollowsTheSessionOnceSignedIn) {
    makeSession();
    openProfile();
    StateView* body = profile->page()->body();
    EXPECT_EQ(body->state(), StateView::State::Empty);
    EXPECT_EQ(body->message(), QStringLiteral(u"سجّل الدخول لعرض ملفّك وإحصائياتك"));
    EXPECT_EQ(body->retryButton()->text(), QStringLiteral(u"تسجيل الدخول"));
    click(body->retryButton());
    EXPECT_EQ(signIns, 1);
    const server::Account* account = server.accounts().byId(QStringLiteral("u2"));
    runSync(session->signIn(
        runSync(ApiClient(config, test::kPatience)
                    .login(account->phone, QString::fromLatin1(server::kSeededPassword)))));
    settle();
    EXPECT_EQ(body->state(), StateView::State::Content);
    EXPECT_EQ(header()->name()->text(), QStringLiteral("Fatimetou Mint Sidi"));
}

// For both languages at 720 and 1280 pixels wide, the invitation label must be at least as tall as
// heightForWidth at its width, so no wrapped line is clipped.
TEST_F(ProfileTest, SignedOutTheInvitationHasRoomForEveryLineItWrapsTo) {
    makeSession();
    openProfile();
    auto* text = profile->page()->body()->findChild<QLabel*>(QStringLiteral("state.text"));
    ASSERT_NE(text, nullptr);
    for (const bool french : {true, false}) {
        useLanguage(french);
        for (const int width : {720, 1280}) {
            SCOPED_TRACE((french ? "fr " : "ar ") + std::to_string(width));
            frame.resize(width, 800);
            profile->syncNow();
            settle();
            ASSERT_TRUE(text->isVisible());
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        }
    }
}

// With the statistics missing, the pills show a dash, a spinner takes the grid's place, and the
// rank progress, level and location are absent (country and city were cleared). The name falls
// back to the localized word for player and the avatar to its first letter, and with no wallet the
// balance is zero and the no-gifts line shows.
TEST_F(ProfileTest, WhileStatisticsAreMissingThePillsWaitAndTheGridSpins) {
    useScripted();
    makeSession();
    AuthSession signedIn = test::sessionOf("tok-1", "p1", "");
    signedIn.player.countryCode = QString();
    signedIn.player.city = QString();
    runSync(session->signIn(signedIn));  // every read of the session fails quietly
    openProfile();
    ASSERT_FALSE(session->stats().has_value());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(header()->pill(i)->value(), QStringLiteral("—"));
    EXPECT_TRUE(profile->statsSpinner()->isVisible());
    EXPECT_FALSE(profile->statsGrid()->isVisible());
    EXPECT_EQ(header()->rankProgress(), nullptr);
    EXPECT_FALSE(header()->level()->isVisible());
    EXPECT_FALSE(header()->location()->isVisible());
    EXPECT_EQ(header()->name()->text(), QStringLiteral(u"اللاعب"));
    EXPECT_EQ(header()->avatar()->picture()->spec().fallback, QStringLiteral(u"ا"));
    EXPECT_EQ(header()->diamonds()->balance(), 0);  // no wallet
    EXPECT_TRUE(profile->wallet()->noGifts()->isVisible());
    EXPECT_EQ(profile->wallet()->noGifts()->text(),
              QStringLiteral(u"لا هدايا بعد — اشترِ باقةً من المتجر."));
}

// Only catalogue gifts become chips. "mystery" alone yields no chip and no no-gifts words. With
// tea, mystery and rose there are two chips, tea's count of 4 first.
TEST_F(ProfileTest, WalletChipsKnowOnlyCatalogueGiftsAndTheLevelBarIsClamped) {
    WalletCard wallet;
    wallet.show(7, {{"mystery", 2}}, true);
    EXPECT_TRUE(wallet.gifts()->chips().isEmpty());
    EXPECT_FALSE(wallet.noGifts()->isVisible());  // an empty area, without the word
    wallet.show(7, {{"tea", 4}, {"mystery", 1}, {"rose", 1}}, true);
    ASSERT_EQ(wallet.gifts()->chips().size(), 2);
    EXPECT_EQ(wallet.gifts()->chips()[0].count, 4);

    LevelBlock level;
    level.resize(300, level.sizeHint().height());
    const VorlenTheme& theme = VorlenTheme::of(&level);
    // Sets the given progress, then samples the bar 4 pixels inside its right end at mid-height.
    // Progress 1.3 must paint gold there and −0.2 only the surfaceHigh track, so both are clamped.
    const auto barEnd = [&](double progress) {
        level.set(3, 120, progress);
        const QRectF bar = level.barRect();
        return level.grab().toImage().pixelColor(
            QPointF(bar.right() - 4, bar.center().y()).toPoint());
    };
    EXPECT_EQ(barEnd(1.3), theme.gold);
    EXPECT_EQ(barEnd(-0.2), theme.surfaceHigh);
    // The gold level number stands at the reading start: the right in Arabic.
    level.setLayoutDirection(Qt::RightToLeft);
    level.set(9, 120, 0);
    const QImage line = level.grab().toImage();
    // Counts pixels above the bar whose summed channel distance to the theme's gold is under 40.
    // In right-to-left layout the right half must hold gold and the left half none.
    const auto goldIn = [&](int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < int(level.barRect().top()); ++y) {
                const QColor c = line.pixelColor(x, y);
                count += std::abs(c.red() - theme.gold.red()) +
                             std::abs(c.green() - theme.gold.green()) +
                             std::abs(c.blue() - theme.gold.blue()) <
                         40;
            }
        }
        return count;
    };
    EXPECT_GT(goldIn(level.width() / 2, level.width()), 0);
    EXPECT_EQ(goldIn(0, level.width() / 2), 0);
    EXPECT_EQ(LevelBlock::fill(-0.2), 0);
    EXPECT_EQ(LevelBlock::fill(1.3), 1);
}

// Covers a camera upload, the failure cases, then a removal. The first pick uses the camera
// source, keeps the avatar disabled while busy, and ends with the server holding exactly png()'s
// bytes and no message shown.
TEST_F(ProfileTest, TheAvatarChangesThroughThePickerAndAnOversizedFileIsNeverRead) {
    signIn(QStringLiteral("u1"));
    openProfile();
    ASSERT_TRUE(avatarUrl().isEmpty());

    // Without a picture only the gallery and the camera are offered; the camera opens the
    // same picker (a file dialog on the desktop).
    picker.answer = file("me.png", png());
    click(header()->avatar());
    EXPECT_TRUE(sheetOffers("gallery"));
    EXPECT_FALSE(sheetOffers("delete"));
    click(inTop<QAbstractButton>("profile.avatarSheet.camera"));
    EXPECT_TRUE(profile->avatarBusy());
    EXPECT_FALSE(header()->avatar()->isEnabled());  // no second operation meanwhile
    ASSERT_TRUE(until([&] { return !profile->avatarBusy(); }));
    EXPECT_EQ(picker.asked, QList{AvatarSource::camera});
    EXPECT_FALSE(avatarUrl().isEmpty());
    EXPECT_EQ(header()->avatar()->picture()->spec().avatarUrl, avatarUrl());
    EXPECT_EQ(server.accounts().byId("u1")->avatar, png());
    EXPECT_FALSE(messenger().showing());
    // The game server serves the new picture and the avatar paints it over the initial.
    PlayerAvatarWidget* picture = header()->avatar()->picture();
    // Samples the picture's middle. Right after the change it still shows the initial; advancing
    // one fade length per round until it turns dark cyan proves the served picture is fetched and
    // faded in.
    const auto centre = [&] {
        return picture->grab().toImage().pixelColor(picture->rect().center());
    };
    EXPECT_NE(centre(), QColor(Qt::darkCyan));
    EXPECT_TRUE(until([&] {
        advance(PlayerAvatar::kFadeMs);
        return centre() == QColor(Qt::darkCyan);
    }));

    // A file above the cap is refused before it is read, with the too-large words.
    const QString before = avatarUrl();
    const QString tooLarge = QStringLiteral(u"الصورة كبيرة. اختر واحدةً أصغر.");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::optional<QString> toast;
    };
    // A file one byte over DeviceAvatarPicker::kMaxBytes is refused before reading, and the 3 MiB
    // file (3 × 1024 × 1024 = 3145728 bytes) stands for the server's refusal; both give the
    // too-large words. A text file gives the not-a-picture words, a cancelled pick shows nothing,
    // and a picker exception gives the permissions words. The URL never changes.
    const Case cases[] = {
        {"above the cap",
         [&] { picker.answer = file("film.png", png(), DeviceAvatarPicker::kMaxBytes + 1); },
         tooLarge},
        {"refused by the server", [&] { picker.answer = file("big.png", png(), 3 * 1024 * 1024); },
         tooLarge},
        {"not a picture", [&] { picker.answer = file("notes.txt", "hello"); },
         QStringLiteral(u"هذا ليس ملفَّ صورة. اختر صورةً (JPG أو PNG).")},
        {"cancelled", [&] { picker.answer.reset(); }, std::nullopt},
        {"picker failure",
         [&] { picker.failure = std::make_exception_ptr(std::runtime_error("no access")); },
         QStringLiteral(u"تعذّر فتح الصور. تحقّق من الأذونات.")},
    };
    for (const Case& c : cases) {
        messenger().hideCurrent();
        c.arrange();
        chooseInSheet("gallery");
        ASSERT_TRUE(until([&] { return !profile->avatarBusy(); })) << c.name;
        EXPECT_EQ(avatarUrl(), before) << c.name;
        EXPECT_EQ(messenger().showing(), c.toast.has_value()) << c.name;
        if (c.toast) {
            EXPECT_EQ(toast(), *c.toast) << c.name;
        }
    }
    // The picker stops throwing, so later picks in this test run normally.
    picker.failure = nullptr;

    // With a picture the sheet offers to remove it, at once and without a question.
    click(header()->avatar());
    EXPECT_TRUE(sheetOffers("delete"));
    click(inTop<QAbstractButton>("profile.avatarSheet.delete"));
    ASSERT_TRUE(until([&] { return !profile->avatarBusy(); }));
    // The removal empties the URL both in the session and in the avatar's spec.
    EXPECT_TRUE(avatarUrl().isEmpty());
    EXPECT_TRUE(header()->avatar()->picture()->spec().avatarUrl.isEmpty());
}

// A picture changed with the mouse leaves the page where it was: no jump to its end with a ring
// on the button there, and the avatar has the focus again once the change is done.
TEST_F(ProfileTest, APictureChangeKeepsThePageStillAndTheFocusOnTheAvatar) {
    // A 420x620 frame makes the page scroll (the bar's maximum is checked above zero), so any jump
    // would show. The loop walks up from the avatar to its scroll area.
    frame.resize(420, 620);
    signIn(QStringLiteral("u1"));
    openProfile();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ProfileAvatar* avatar = header()->avatar();
    QScrollArea* page = nullptr;
    for (QWidget* w = avatar; w && !page; w = w->parentWidget()) {
        page = qobject_cast<QScrollArea*>(w);
    }
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    picker.answer = file("me.png", png());
    // Upload first, then removal, so the test ends without a picture. In both, the scroll position
    // stays at 0, no focus ring appears, and focus returns to the avatar.
    for (const char* choice : {"gallery", "delete"}) {
        SCOPED_TRACE(choice);
        chooseInSheet(QString::fromLatin1(choice));
        ASSERT_TRUE(profile->avatarBusy());
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(test::focusRingShown());
        ASSERT_TRUE(until([&] { return !profile->avatarBusy(); }));
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(QApplication::focusWidget(), avatar);
        EXPECT_FALSE(test::focusRingShown());
    }
    EXPECT_TRUE(avatarUrl().isEmpty());
}

// A new picture or a removal whose answer is lost was applied all the same: the picture is read
// back before the avatar can be pressed again, and the message says the change is unconfirmed.
TEST_F(ProfileTest, APictureChangeWhoseAnswerIsLostIsReadBack) {
    // u1 starts with a picture, and the proxy loses the answers to changes. Removal and upload
    // each reach the server; the page then reads the player back, so the session and the avatar
    // hold the server's URL and the message says the profile is up to date.
    server::Account& account = *server.accounts().byId(QStringLiteral("u1"));
    account.avatar = png();
    account.avatarUrl = QStringLiteral("/avatars/u1-old");
    test::ResettingProxy proxy(server.port());
    openThrough(proxy, account);
    ASSERT_EQ(avatarUrl(), "/avatars/u1-old");
    picker.answer = file("me.png", png());
    for (const char* choice : {"delete", "gallery"}) {
        SCOPED_TRACE(choice);
        messenger().hideCurrent();
        chooseInSheet(QString::fromLatin1(choice));
        ASSERT_TRUE(until([&] { return !profile->avatarBusy(); }));
        EXPECT_EQ(avatarUrl(), account.avatarUrl);
        EXPECT_EQ(header()->avatar()->picture()->spec().avatarUrl, account.avatarUrl);
        EXPECT_EQ(toast(), u"تعذّر تأكيد التعديل — ملفّك الآن محدَّث");
    }
    EXPECT_FALSE(avatarUrl().isEmpty());  // the upload came last
    // Exactly two changes were forwarded: a lost answer never made the page send its change again.
    EXPECT_EQ(proxy.forwarded("DELETE") + proxy.forwarded("POST"), 2);
}

// A balance not read since a purchase whose answer was lost is painted muted, as not checked,
// in the wallet card and the header's pill, until a read gets through.
TEST_F(ProfileTest, ABalanceNotReadSinceALostPurchaseIsShownAsNotChecked) {
    test::ResettingProxy proxy(server.port());
    openThrough(proxy, *server.accounts().byId(QStringLiteral("u1")));
    const VorlenTheme& theme = VorlenTheme::of(profile);
    auto* pill = profile->findChild<DiamondsPill*>(QStringLiteral("profile.diamonds"));
    ASSERT_NE(pill, nullptr);
    // Both the wallet label's strongest ink and the pill's number ink must lie within 40 of the
    // colour.
    const auto inkIs = [&](const QColor& colour) {
        const QImage balance = profile->wallet()->balance()->grab().toImage();
        return test::colourDistance(test::strongestInk(balance), colour) < 40 &&
               test::colourDistance(test::numberInk(*pill), colour) < 40;
    };
    ASSERT_EQ(profile->wallet()->balance()->text(), "500");
    EXPECT_TRUE(inkIs(theme.textPrimary));

    // Reads are lost too, so nothing confirms the balance after the purchase: buyTicket throws
    // UnconfirmedChange and the held 500 turns muted. Once reads pass again, checkAgain clears the
    // unknown state and the real 480 shows in the primary colour.
    proxy.passReads(false);
    EXPECT_THROW(runSync(session->buyTicket(QStringLiteral("pass1h"))), UnconfirmedChange);
    settle();
    EXPECT_EQ(profile->wallet()->balance()->text(), "500");  // as held
    EXPECT_TRUE(inkIs(theme.textMuted));

    proxy.passReads();
    session->checkAgain();
    ASSERT_TRUE(until([&] { return !session->changeUnknown(); }));
    settle();
    EXPECT_EQ(profile->wallet()->balance()->text(), "480");
    EXPECT_TRUE(inkIs(theme.textPrimary));
}

TEST_F(ProfileTest, ClosingThePageDuringAnUploadShowsNothingAfterwards) {
    useScripted();
    makeSession();
    runSync(session->signIn(test::sessionOf("tok-1", "p1", "Mariem")));
    // The 415 answer arrives only after 1000 ms of virtual time, leaving room to close the page
    // while the upload is pending.
    backend.on("POST", "/me/avatar",
               test::later(test::ScriptedReply::json(415, R"({"error": "avatar_x"})"), 1000));
    openProfile();
    picker.answer = file("me.png", png());
    chooseInSheet("gallery");
    ASSERT_TRUE(until([&] {
        return backend.requests().size() > 0 && backend.requests().last().path == "/me/avatar";
    }));
    navigator().pop();
    settle();
    // The log capture starts after the page is gone, so the logged 415 proves the answer was
    // handled after closing, yet no message appeared.
    const test::LogCapture api("vorlen.api");
    advance(1000);
    ASSERT_TRUE(until([&] { return api.lines().join('\n').contains("answered 415"); }));
    EXPECT_FALSE(messenger().showing());

    // On a page still shown an unlisted code is shown as it came.
    openProfile();
    const qsizetype asked = backend.requests().size();
    chooseInSheet("gallery");
    ASSERT_TRUE(until([&] { return backend.requests().size() > asked; }));
    advance(1000);
    ASSERT_TRUE(until([&] { return messenger().showing(); }));
    EXPECT_EQ(toast(), "avatar_x");
    EXPECT_FALSE(profile->avatarBusy());
}

// Signing out asks first: cancelling keeps the session, confirming ends it. The page then stays on
// top of the same stack depth with its Empty body.
TEST_F(ProfileTest, SignOutAsksFirstThenShowsTheSignedOutViewAtOnce) {
    signIn(QStringLiteral("u1"));
    openProfile();
    const int depth = navigator().depth();
    click(profile->actions()->signOut());
    EXPECT_EQ(inTop<Paragraph>("dialog.title")->text(), QStringLiteral(u"تسجيل الخروج"));
    EXPECT_EQ(inTop<QAbstractButton>("dialog.confirm")->text(), QStringLiteral(u"اخرج"));
    {
        // A light-gold action on the dialog, not a filled button: the dialog's surface shows
        // at its edge and its text is light gold.
        auto* leave = inTop<QAbstractButton>("dialog.confirm");
        const VorlenTheme& theme = VorlenTheme::of(leave);
        const QImage shot = frame.grab().toImage();
        const QRect box(leave->mapTo(&frame, QPoint()), leave->size());
        // The pixel one in from the confirm button's left edge at mid-height must be the dialog's
        // surface colour, so the button has no fill, and its strongest ink must lie near
        // goldLight.
        EXPECT_EQ(shot.pixelColor(box.left() + 1, box.center().y()).name(), theme.surface.name());
        const QColor ink = test::strongestInk(shot.copy(box));
        EXPECT_LT(test::colourDistance(ink, theme.goldLight), 40) << ink.name().toStdString();
    }
    click(inTop<QAbstractButton>("dialog.cancel"));
    EXPECT_TRUE(session->signedIn());

    click(profile->actions()->signOut());
    click(inTop<QAbstractButton>("dialog.confirm"));
    ASSERT_TRUE(until([&] { return !session->signedIn(); }));
    settle();
    EXPECT_EQ(profile->page()->body()->state(), StateView::State::Empty);
    EXPECT_EQ(navigator().depth(), depth);  // the page stays
    EXPECT_EQ(navigator().top(), profile);
}

// The delete field takes focus and confirm stays disabled until the typed text passes tagMatches.
// "ahm0 01" fails on its inner blank, while " #ahm001 " passes. Confirming signs out, removes u1
// from the server and pops the page.
TEST_F(ProfileTest, DeletionNeedsTheTagThenClosesThePageSignedOut) {
    signIn(QStringLiteral("u1"));
    openProfile();
    const int depth = navigator().depth();
    click(profile->actions()->deleteAccount());
    auto* field = inTop<TextField>("profile.deleteDialog.field");
    auto* confirmButton = inTop<QAbstractButton>("profile.deleteDialog.confirm");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->editor()->hasFocus());
    EXPECT_FALSE(confirmButton->isEnabled());
    QTest::keyClicks(field->editor(), "ahm0 01");
    EXPECT_FALSE(confirmButton->isEnabled());
    field->setText({});
    QTest::keyClicks(field->editor(), " #ahm001 ");
    EXPECT_TRUE(confirmButton->isEnabled());
    click(confirmButton);
    ASSERT_TRUE(until([&] { return !session->signedIn(); }));
    settle();
    EXPECT_EQ(server.accounts().byId("u1"), nullptr);  // gone from the server
    EXPECT_EQ(navigator().depth(), depth - 1);
}

// A scripted player with a tag and a picture, on the profile page.
class ScriptedProfileTest : public ProfileTest {
protected:
    // Signs a scripted player in with a tag and a picture URL and opens the page, so every case
    // starts from the same state.
    ScriptedProfileTest() {
        useScripted();
        makeSession();
        AuthSession signedIn = test::sessionOf("tok-1", "p1", "Mariem");
        signedIn.player.tag = QStringLiteral("K7Q2ZD");
        signedIn.player.avatarUrl = QStringLiteral("/avatars/p1-v1");
        runSync(session->signIn(signedIn));
        openProfile();
    }
};

// A 409 gives the deletion prefix followed by the server's word, and a dropped connection gives
// the prefix with the cannot-reach words. Either way the player stays signed in and the page stays
// on top.
TEST_F(ScriptedProfileTest, ARefusedDeletionKeepsThePlayerSignedInAndSaysWhy) {
    const struct {
        test::ScriptedReply reply;
        const char16_t* toast;
    } cases[] = {
        {test::ScriptedReply::json(409, R"({"error": "delete_pending"})"),
         u"تعذّر الحذف: delete_pending"},
        {test::ScriptedReply::drop(), u"تعذّر الحذف: تعذّر الاتصال بالخادم"},
    };
    for (const auto& c : cases) {
        const QString expected = QString::fromUtf16(c.toast);
        messenger().hideCurrent();
        backend.on("DELETE", "/me", c.reply);
        click(profile->actions()->deleteAccount());
        QTest::keyClicks(inTop<TextField>("profile.deleteDialog.field")->editor(), "K7Q2ZD");
        click(inTop<QAbstractButton>("profile.deleteDialog.confirm"));
        ASSERT_TRUE(until([&] { return messenger().showing(); })) << expected.toStdString();
        EXPECT_EQ(toast(), expected);
        EXPECT_TRUE(session->signedIn());
        EXPECT_EQ(navigator().top(), profile);
    }
}

// A 415 maps to the not-a-picture words and ends at once. A 200 whose body is not a readable
// player, or a dropped answer, leaves the outcome unknown: the avatar stays busy and the unchecked
// words show until a later read succeeds. In every case the avatar is freed and the old URL
// remains.
TEST_F(ScriptedProfileTest, AFailedRemovalKeepsThePictureFreesTheAvatarAndSaysWhy) {
    const QString unchecked = QStringLiteral("تعذّر تأكيد التعديل — وتعذّر التحقّق من ملفّك");
    const struct {
        const char* name;
        test::ScriptedReply reply;
        QString toast;
    } cases[] = {
        {"server word", test::ScriptedReply::json(415, R"({"error": "avatar_badType"})"),
         QStringLiteral("هذا ليس ملفَّ صورة. اختر صورةً (JPG أو PNG).")},
        // The server may have removed it: the picture is read back (here not at first), and the
        // avatar stays busy until a read gets through.
        {"unreadable player", test::ok(R"({"id": 5})"), unchecked},
        {"no answer", test::ScriptedReply::drop(), unchecked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messenger().hideCurrent();
        // Player reads fail at the start of each case, so the first read-back after an unknown
        // outcome cannot confirm anything.
        backend.on("GET", "/players/p1", test::ScriptedReply::json(404, R"({"error": "x"})"));
        backend.on("DELETE", "/me/avatar", c.reply);
        chooseInSheet("delete");
        ASSERT_TRUE(until([&] { return messenger().showing(); }));
        EXPECT_EQ(toast(), c.toast);
        if (c.toast == unchecked) {
            EXPECT_TRUE(profile->avatarBusy());
            messenger().hideCurrent();
            backend.on("GET", "/players/p1",
                       test::ok(R"({"id": "p1", "avatarUrl": "/avatars/p1-v1"})"));
            // Advancing by the first retry wait lets the next read-back run, and it now succeeds.
            advance(ChangeOutcome::kRetryWaitsMs[0]);
            ASSERT_TRUE(until([&] { return messenger().showing(); }));
            EXPECT_EQ(toast(), QStringLiteral("تعذّر تأكيد التعديل — ملفّك الآن محدَّث"));
        }
        ASSERT_TRUE(until([&] { return !profile->avatarBusy(); }));
        EXPECT_TRUE(header()->avatar()->isEnabled());
        EXPECT_EQ(avatarUrl(), "/avatars/p1-v1");
    }
}

}  // namespace
}  // namespace vorlen
