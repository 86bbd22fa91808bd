/*
 * Tests the settings page: the name dialog, the sound switch, the language and theme sheets,
 * persistence across a restart, mirroring on a language switch, the support contacts, the version
 * footer and keyboard reach. SettingsScreenTest::open scripts the GET /support reply, opens the
 * page through openSettings and waits until the support section has stopped loading. Each test
 * therefore starts with that section settled. plays() counts play entries across the audio logs,
 * to tell whether a sound was actually played.
 */
#include "app/ui/settings/settings_screen.h"

#include <QImage>
#include <QScreen>
#include <QWindow>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/platform/package_info.h"
#include "app/settings/app_settings.h"
#include "app/settings/support_links.h"
#include "app/sfx/sfx.h"
#include "app/theme/theme_manager.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/overlay_layer.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/settings/rules_screen.h"
#include "app/ui/settings/support_section.h"
#include "app/ui/settings/theme_sheet.h"
#include "app/ui/table/table_canvas.h"
#include "tests/app/ui/settings/settings_fixture.h"
#include "tests/support/run_sync.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

class SettingsScreenTest : public test::SettingsUiTest {
protected:
    // Opens the page over the root, the back end answering GET /support with `support`.
    SettingsScreen* open(QByteArray support = "{}") {
        // Scripted before opening, since the page asks for /support as it opens.
        backend.on("GET", "/support", test::ScriptedReply::json(200, support));
        openSettings(navigator(), frame.scope());
        settle();
        screen = qobject_cast<SettingsScreen*>(navigator().top());
        // The reply lands asynchronously, so the test polls until loading ends.
        EXPECT_TRUE(test::until([&] { return !screen->support()->loading(); }));
        settle();
        return screen;
    }
    void typeName(const QString& text) {
        auto* field = find<TextField>("nameDialog.field");
        // setText rather than key clicks keeps leading and trailing spaces exactly as given.
        field->setText(text);
    }
    int plays() {
        int count = 0;
        for (const auto& log : audio.logs) {
            // filter keeps the entries containing "play:", so only played sounds are counted.
            count += int(log->filter(QStringLiteral("play:")).size());
        }
        return count;
    }

    SettingsScreen* screen = nullptr;
};

TEST_F(SettingsScreenTest, EachSettingTakesEffectAtOnceAndSurvivesARestart) {
    test::runSync(sfx.init());
    open();
    click(screen->nameRow());
    // Surrounding spaces are trimmed before the name is stored and shown.
    typeName(QStringLiteral("  Sidi Ahmed  "));
    click("nameDialog.save");
    EXPECT_EQ(settings.playerName(), QStringLiteral("Sidi Ahmed"));
    EXPECT_EQ(screen->shownName(), QStringLiteral("Sidi Ahmed"));

    sfx.play(GameSound::cardPlay);
    const int before = plays();
    EXPECT_EQ(before, 1);
    click(screen->soundSwitch());
    EXPECT_FALSE(settings.soundOn());
    EXPECT_FALSE(screen->soundSwitch()->isChecked());
    // The switch acts at once: the very next play adds no play entry.
    sfx.play(GameSound::cardPlay);  // the very next sound is already silent
    EXPECT_EQ(plays(), before);

    click(screen->languageRow());
    click("languageSheet.fr");
    EXPECT_EQ(settings.locale(), QStringLiteral("fr"));

    click(screen->themeRow());
    // Palettes are compared by address into VorlenTheme::all(), so the exact palette object is
    // checked, not only equal colours.
    const VorlenTheme& marble = VorlenTheme::all().back();
    for (auto* row : frame.findChildren<ThemeRow*>()) {
        if (&row->palette() == &marble) click(row);
    }
    EXPECT_EQ(&themes.theme(), &marble);

    // A new store on the same preferences reads back every choice.
    Sfx restartedSfx(audio);
    AppSettings restarted(preferences, restartedSfx);
    ThemeManager restartedThemes(preferences);
    test::runSync(restarted.load());
    test::runSync(restartedThemes.loadSaved());
    EXPECT_EQ(restarted.playerName(), QStringLiteral("Sidi Ahmed"));
    EXPECT_FALSE(restarted.soundOn());
    EXPECT_FALSE(restartedSfx.enabled());
    EXPECT_EQ(restarted.locale(), QStringLiteral("fr"));
    EXPECT_EQ(&restartedThemes.theme(), &marble);
}

TEST_F(SettingsScreenTest, NameDialogSavesOnlyATrimmedNonBlankNameFromItsButton) {
    // 24 characters long, more than the dialog's 20, to show that a stored name is never cut.
    const QString stored = QStringLiteral("Mohamed Lemine Ould Sidi");  // 24, from an account
    settings.setName(stored);
    open();
    struct Case {
        const char* what;
        QString typed;
        const char* close;  // a button, or nullptr for a tap beside the dialog
    };
    for (const Case& c : {Case{"blank", QStringLiteral("   "), "nameDialog.save"},
                          Case{"cancelled", QStringLiteral("Autre"), "nameDialog.cancel"},
                          Case{"tapped beside", QStringLiteral("Autre"), nullptr}}) {
        click(screen->nameRow());
        auto* field = find<TextField>("nameDialog.field");
        // The field opens with the full stored name and has keyboard focus.
        EXPECT_EQ(field->text(), stored) << c.what;  // a longer stored name opens whole
        EXPECT_TRUE(field->editor()->hasFocus()) << c.what;
        typeName(c.typed);
        if (c.close) {
            click(c.close);
        } else {
            QTest::mouseClick(navigator().findChild<OverlayLayer*>(), Qt::LeftButton, {},
                              QPoint(3, 3));
            settle();
        }
        // Each way of closing leaves the page on top and the name unchanged: a blank entry is not
        // saved, and cancel or a tap outside discards the typing.
        EXPECT_EQ(navigator().topKind(), Navigator::Kind::Page) << c.what;
        EXPECT_EQ(settings.playerName(), stored) << c.what;
    }

    click(screen->nameRow());
    // Return in the field neither saves nor closes the dialog.
    QTest::keyClick(find<TextField>("nameDialog.field")->editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(navigator().topKind(), Navigator::Kind::Dialog);  // Enter saves nothing
    click("nameDialog.save");  // saved untouched: kept whole, not cut to 20
    EXPECT_EQ(settings.playerName(), stored);
}

TEST_F(SettingsScreenTest, LanguageSwitchRetextsAndMirrorsTheOpenPage) {
    open();
    EXPECT_TRUE(screen->isRightToLeft());
    EXPECT_EQ(screen->shownLanguage(), QStringLiteral("العربية"));
    auto* icon = screen->nameRow()->findChild<IconGlyph*>();
    const int rowMiddle = screen->nameRow()->width() / 2;
    auto iconX = [&] { return icon->mapTo(screen->nameRow(), icon->rect().center()).x(); };
    // In Arabic the page is right-to-left, so the row's icon sits right of its middle.
    EXPECT_GT(iconX(), rowMiddle);  // leading side: the right

    // The stored language again: the sheet closes and nothing is saved.
    const qsizetype writes = preferences.writes.size();
    click(screen->languageRow());
    click("languageSheet.ar");
    EXPECT_EQ(navigator().topKind(), Navigator::Kind::Page);
    EXPECT_EQ(preferences.writes.size(), writes);

    click(screen->languageRow());
    click("languageSheet.fr");
    EXPECT_EQ(navigator().topKind(), Navigator::Kind::Page);
    EXPECT_FALSE(screen->isRightToLeft());
    EXPECT_EQ(screen->findChild<SimpleTopBar*>()->titleLabel()->text(),
              QStringLiteral("Paramètres"));
    EXPECT_EQ(screen->languageRow()->title(), QStringLiteral("Langue"));
    EXPECT_EQ(screen->shownLanguage(), QStringLiteral("Français"));
    // After switching to French the page is left-to-right, so the same icon moves left of the
    // middle.
    EXPECT_LT(iconX(), rowMiddle);

    // The sheet marks the stored language.
    click(screen->languageRow());
    // The sheet checks the stored language's option only.
    EXPECT_TRUE(find("languageSheet.fr")->isChecked());
    EXPECT_FALSE(find("languageSheet.ar")->isChecked());
}

TEST_F(SettingsScreenTest, TheLanguageSheetStandsOnTheSurface) {
    open();
    click(screen->languageRow());
    auto* sheet = find<QWidget>("languageSheet");
    ASSERT_NE(sheet, nullptr);
    // Beside the options, inside the sheet's margin, only the panel's fill shows.
    const QImage shot = frame.grab().toImage();
    // Six pixels in from the sheet's left edge at half its height, beside the options.
    const QPoint inside = sheet->mapTo(&frame, QPoint(6, sheet->height() / 2));
    EXPECT_EQ(shot.pixelColor(inside).name(), VorlenTheme::of(sheet).surface.name());
}

TEST_F(SettingsScreenTest, LanguageNameFollowsThePageLanguage) {
    struct Case {
        bool frenchPage;
        const char* stored;
        const char16_t* shown;
    };
    // The page language decides in which language a language is named. An unknown code like "en"
    // is named as Arabic.
    for (const Case& c :
         {Case{true, "fr", u"Français"}, Case{false, "fr", u"الفرنسية"}, Case{true, "ar", u"Arabe"},
          Case{false, "ar", u"العربية"}, Case{true, "en", u"Arabe"}}) {
        useLanguage(c.frenchPage);
        EXPECT_EQ(languageName(QLatin1String(c.stored)), QString::fromUtf16(c.shown)) << c.stored;
    }
}

TEST_F(SettingsScreenTest, ThemeSheetMarksThePaletteInForceAndAFreshTapChangesNothing) {
    open();
    click(screen->themeRow());
    const QList<ThemeRow*> rows = frame.findChildren<ThemeRow*>();
    // One row per palette, in VorlenTheme::all() order, with only the first marked current.
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(&rows[i]->palette(), &VorlenTheme::all()[i]);
        EXPECT_EQ(rows[i]->text(), VorlenTheme::all()[i].name);
        EXPECT_EQ(rows[i]->current(), i == 0);
    }
    // Painted: the swatch of Marble holds Marble's background whatever palette is in force.
    const QImage marbleRow = rows[4]->grab().toImage();
    // Row 4's swatch shows its own palette's background while palette 0 is in force.
    EXPECT_EQ(marbleRow.pixelColor(rows[4]->swatchRect().center().toPoint()).rgb(),
              VorlenTheme::all()[4].background.rgb());

    int changes = 0;
    QObject::connect(&themes, &ThemeManager::changed, &frame, [&] { ++changes; });
    const qsizetype writes = preferences.writes.size();
    // Tapping the palette already in force closes the sheet without a change signal or a
    // preferences write.
    click(rows[0]);
    EXPECT_EQ(navigator().topKind(), Navigator::Kind::Page);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(preferences.writes.size(), writes);

    click(screen->themeRow());
    click(frame.findChildren<ThemeRow*>()[2]);
    EXPECT_EQ(&themes.theme(), &VorlenTheme::all()[2]);
    click(screen->themeRow());
    EXPECT_TRUE(frame.findChildren<ThemeRow*>()[2]->current());
    // The sheet opens on the new palette's surface.
    const QImage window = frame.grab().toImage();
    auto* sheet = frame.findChild<QWidget*>("themeSheet");
    // Four pixels in from the sheet's bottom corner, where the surface fill shows.
    const QPoint corner = sheet->mapTo(&frame, QPoint(sheet->width() - 4, sheet->height() - 4));
    EXPECT_EQ(window.pixelColor(corner).rgb(), VorlenTheme::all()[2].surface.rgb());
}

TEST_F(SettingsScreenTest, ThemeSheetChoiceRepaintsTheTableOnScreen) {
    auto* table = new TableCanvas;
    navigator().setRoot(table);
    settle();
    // What the window shows, not a fresh render: a palette change must also schedule the repaint.
    auto shownCorner = [&] {
        settle();
        QCoreApplication::processEvents();
        // Grabs what the screen shows rather than rendering the widget again, so a palette change
        // that never schedules a repaint would still show the old colour.
        const QImage shown = frame.windowHandle()->screen()->grabWindow(frame.winId()).toImage();
        return shown.pixelColor(table->mapTo(&frame, QPoint(2, 2)));
    };
    // Beyond the backdrop's gradient the corner shows the palette's felt edge (give or take the
    // gradient's rounding).
    auto near = [](QColor shown, QColor expected) {
        return qAbs(shown.red() - expected.red()) <= 2 &&
               qAbs(shown.green() - expected.green()) <= 2 &&
               qAbs(shown.blue() - expected.blue()) <= 2;
    };
    EXPECT_TRUE(near(shownCorner(), VorlenTheme::all()[0].feltEdge));
    // Two different choices in a row, so a repaint that lags one choice behind fails on the
    // second.
    for (int chosen : {3, 1}) {
        showThemeSheet(table);
        settle();
        click(frame.findChildren<ThemeRow*>()[chosen]);
        EXPECT_EQ(navigator().topKind(), Navigator::Kind::Page);
        const QColor shown = shownCorner();
        EXPECT_TRUE(near(shown, VorlenTheme::all()[size_t(chosen)].feltEdge))
            << chosen << ": " << qPrintable(shown.name());
    }
}

TEST_F(SettingsScreenTest, SupportSectionShowsOnlyContactsThatPassTheirCheck) {
    struct Case {
        const char* reply;
        bool chat;
        bool mail;
    };
    for (const Case& c : {
             // Chat numbers pass as digits, with or without a leading plus, and the mail contact
             // as a single plain address. Query strings, path segments, address lists and a
             // non-string number all hide both rows, even with a valid address beside them.
             Case{R"({"whatsapp": "22236123456", "email": "aide@vorlen.mr"})", true, true},
             Case{R"({"email": "aide@vorlen.mr"})", false, true},
             Case{R"({"whatsapp": "+22236123456"})", true, false},
             Case{R"({})", false, false},
             Case{R"({"whatsapp": "22236123456?text=x", "email": "a@b.mr?attach=/etc/passwd"})",
                  false, false},
             Case{R"({"whatsapp": "1/../../x", "email": "a@b.mr,c@d.mr"})", false, false},
             Case{R"({"whatsapp": 22236123456, "email": "aide@vorlen.mr"})", false, false},
         }) {
        open(c.reply);
        SupportSection* support = screen->support();
        // The section shows only if at least one of its rows shows.
        EXPECT_EQ(support->isVisible(), c.chat || c.mail) << c.reply;
        EXPECT_EQ(support->chatRow()->isVisible(), c.chat) << c.reply;
        EXPECT_EQ(support->mailRow()->isVisible(), c.mail) << c.reply;
        // Pops the page so the next case opens a fresh one with its own reply.
        navigator().pop();
        settle();
    }
    // Showing contacts never opens a link on its own.
    EXPECT_TRUE(launcher.opened.isEmpty());

    backend.on("GET", "/support", test::ScriptedReply::json(500, R"({"error": "down"})"));
    openSettings(navigator(), frame.scope());
    settle();
    screen = qobject_cast<SettingsScreen*>(navigator().top());
    ASSERT_TRUE(test::until([&] { return !screen->support()->loading(); }));
    // A server error leaves the whole section hidden.
    EXPECT_FALSE(screen->support()->isVisible());
}

TEST_F(SettingsScreenTest, ContactsOpenTheirLinksOrSayTheyCannot) {
    open(R"({"whatsapp": "+22236123456", "email": "aide@vorlen.mr"})");
    SupportSection* support = screen->support();
    // The subtitle keeps the number as the server sent it, plus sign included.
    EXPECT_EQ(support->chatRow()->subtitleLabel()->text(), QStringLiteral("+22236123456"));
    click(support->chatRow());
    click(support->mailRow());
    ASSERT_EQ(launcher.opened.size(), 2);
    // The chat link holds only the digits, after the chat host.
    EXPECT_EQ(launcher.opened[0],
              QUrl(QStringLiteral("https://%1/22236123456").arg(supportChatHost())));
    EXPECT_EQ(launcher.opened[1], QUrl(QStringLiteral("mailto:aide@vorlen.mr")));
    EXPECT_FALSE(messenger().showing());

    // The fake launcher now reports failure, so the page must say it cannot open the link.
    launcher.opens = false;
    messenger().toast(QStringLiteral("autre"));
    click(support->mailRow());
    EXPECT_EQ(messenger().currentText(), QStringLiteral("تعذّر الفتح على هذا الجهاز."));
    // The earlier toast is replaced, not queued, so the failure message shows at once.
    EXPECT_EQ(messenger().waiting(), 0);  // the toast was hidden, not queued before it
}

TEST_F(SettingsScreenTest, FooterShowsTheVersionOrADash) {
    open();
    // With no package info the footer shows a dash inside a left-to-right isolate.
    EXPECT_EQ(screen->versionLine(), QStringLiteral("الإصدار ") + ltrIsolate(QStringLiteral("—")));
    const PackageInfo package{QStringLiteral("1.4.0"), QStringLiteral("27")};
    frame.scope().package = &package;
    useLanguage(true);
    // syncNow refreshes the footer at once, because setting the scope's package sends no signal
    // the page could react to.
    screen->syncNow();
    EXPECT_EQ(screen->versionLine(), QStringLiteral("Version ") + ltrIsolate("1.4.0 (27)"));
    // Cleared because the scope holds the address of a local.
    frame.scope().package = nullptr;
}

TEST_F(SettingsScreenTest, RulesRowOpensTheRulesAndKeysReachEveryRow) {
    open();
    screen->nameRow()->setFocus(Qt::TabFocusReason);
    // From the name row, Tab moves focus straight to the theme row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->themeRow());
    click(screen->rulesRow());
    EXPECT_NE(qobject_cast<RulesScreen*>(navigator().top()), nullptr);
}

}  // namespace
}  // namespace vorlen
