#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/contrast.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/players/player_avatar.h"
#include "tests/support/ink_contrast.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

using test::inkContrast;

TEST(Legibility, PaleAccentsDarkenOnLightGroundsAndReadableInksStay) {
    const QColor paper(0xF7F5F0);
    const QColor gold(0xB08D3A);
    ASSERT_LT(contrastRatio(gold, paper), 3.5);
    const QColor ink = legibleOn(gold, paper, 3.5);
    EXPECT_GE(contrastRatio(ink, paper), 3.5);
    EXPECT_LT(ink.lightnessF(), gold.lightnessF());
    EXPECT_NEAR(ink.hueF(), gold.hueF(), 0.02);  // still a gold
    const QColor night(0x0C221C);
    EXPECT_GT(legibleOn(QColor(0x1B5E4A), night, 3.5).lightnessF(), QColor(0x1B5E4A).lightnessF());
    EXPECT_EQ(legibleOn(Qt::white, night, 3.5), QColor(Qt::white));
}

class ContrastTest : public test::UiTest {
protected:
    ContrastTest() {
        frame.resize(400, 820);
        navigator().setRoot(page);
        column->setContentsMargins(16, 16, 16, 16);
    }

    // What the window shows where `widget` stands: its own painting over everything beneath.
    QImage shown(const QWidget* widget) {
        const QRect area(widget->mapTo(&frame, QPoint()), widget->size());
        return frame.grab(area).toImage();
    }

    template <typename W>
    W* add(W* widget) {
        column->addWidget(widget);
        return widget;
    }

    struct Case {
        const char* name;
        std::function<const QWidget*()> where;
        double least;
        // Left out at the sides: the rounded corners of a filled piece show the page.
        int inset = 0;
    };
    static constexpr int kButtonInset = 16;
    // Changes to each palette in turn, the pieces staying up, and measures every case.
    void expectReadable(const std::vector<Case>& cases) {
        for (const VorlenTheme& theme : VorlenTheme::all()) {
            themes.setTheme(theme);
            settle();
            for (const Case& c : cases) {
                const QImage image = shown(c.where());
                const double measured =
                    inkContrast(image.copy(image.rect().adjusted(c.inset, 0, -c.inset, 0)));
                EXPECT_GE(measured, c.least) << theme.name.toStdString() << ": " << c.name;
            }
        }
    }

    PageBackground* page = new PageBackground;
    QVBoxLayout* column = new QVBoxLayout(page);
};

// Every palette keeps the kit's texts readable on what they are painted on: body text at 4.5,
// hints, accents and large text at 3, disabled text at 2.5 (the light palette once painted its
// hints, links and gold buttons pale on pale, and labels inside list rows in the button text
// colour; the first palette its error lines dark red on green). Anti-aliasing leaves the measure a
// little under the colours' own contrast.
TEST_F(ContrastTest, TextsStayReadableInEveryPalette) {
    auto* primary = add(new PlainLabel(QStringLiteral("Parties jouées : 128")));
    auto* secondary = add(new PlainLabel(QStringLiteral("Classement : 1 540")));
    secondary->setColor(&VorlenTheme::textSecondary);
    auto* field = add(new TextField);
    field->setLabel(QStringLiteral("Nom affiché"));
    field->setText(QStringLiteral("Sidi Mohamed"));
    field->setError(QStringLiteral("Nom déjà pris"));
    auto* empty = add(new TextField);
    empty->setHint(QStringLiteral("Rechercher un joueur"));
    auto* gold = add(new GoldButton(QStringLiteral("Connexion")));
    auto* off = add(new GoldButton(QStringLiteral("Indisponible")));
    off->setEnabled(false);
    auto* link = add(new TextButton(QStringLiteral("Mot de passe oublié ?")));
    auto* outline = add(new OutlineButton(QStringLiteral("Rejoindre avec un code")));
    auto* outlineOff = add(new OutlineButton(QStringLiteral("Inviter un partenaire")));
    outlineOff->setEnabled(false);
    auto* avatar = add(new PlayerAvatarWidget({QString(), QStringLiteral("M"), 48}));
    auto* list = new ListView;
    list->setFixedHeight(90);
    add(list);
    ListRow* row = list->addRow();
    row->setTitle(QStringLiteral("Mariem Mint Ahmed"));
    row->setSubtitle(QStringLiteral("#ZZ9X8Y"));
    auto* code = new PlainLabel(QStringLiteral("+222"));
    code->setColor(&VorlenTheme::textSecondary);
    row->addTrailing(code);
    auto* state = new StateView(new QWidget);
    state->setFixedHeight(200);
    add(state);
    state->showEmpty(QStringLiteral("Pas encore de classement"));
    column->addStretch(1);
    settle();

    const QList<PlainLabel*> fieldLabels = field->findChildren<PlainLabel*>();
    const QList<ElidedLabel*> rowLabels = row->findChildren<ElidedLabel*>();
    ASSERT_GE(fieldLabels.size(), 2);
    ASSERT_GE(rowLabels.size(), 2);
    expectReadable({
        {"primary text", [&] { return primary; }, 4.5},
        {"secondary text", [&] { return secondary; }, 4.5},
        {"field label", [&] { return fieldLabels[0]; }, 4.5},
        {"field text", [&] { return field->editor(); }, 4.5},
        {"field error", [&] { return fieldLabels[1]; }, 4},
        {"field hint", [&] { return empty->editor(); }, 3},
        {"gold button", [&] { return gold; }, 3, kButtonInset},
        {"disabled button", [&] { return off; }, 2.5, kButtonInset},
        {"text button", [&] { return link; }, 3},
        {"outlined button", [&] { return outline; }, 3},
        {"disabled outlined button", [&] { return outlineOff; }, 2.5},
        {"avatar initial", [&] { return avatar; }, 4},
        {"row title", [&] { return rowLabels[0]; }, 4.5},
        {"row subtitle", [&] { return rowLabels[1]; }, 3},
        {"row trailing text", [&] { return code; }, 3},
        {"state message", [&] { return state; }, 3},
    });
}

// A disabled gold button still shows as a button on the page in every palette (the light
// palette's raised fill was paler than its page, hardly told apart from it).
TEST_F(ContrastTest, DisabledButtonFillStandsOutFromThePage) {
    auto* off = add(new GoldButton(QStringLiteral("Indisponible")));
    off->setEnabled(false);
    column->addStretch(1);
    settle();
    for (const VorlenTheme& theme : VorlenTheme::all()) {
        themes.setTheme(theme);
        settle();
        // The fill just inside the button's lower edge, clear of the label, against the page
        // just below it.
        const QPoint inside = off->mapTo(&frame, QPoint(off->width() / 2, off->height() - 4));
        const QImage window = frame.grab().toImage();
        const double apart =
            contrastRatio(window.pixelColor(inside), window.pixelColor(inside + QPoint(0, 8)));
        EXPECT_GE(apart, 1.3) << theme.name.toStdString();
    }
}

// Labels on filled buttons of every tone and on the choices read in every palette (the violet
// button once painted white on a violet too pale for it in the wood palette).
TEST_F(ContrastTest, ButtonAndChoiceLabelsStayReadableInEveryPalette) {
    auto button = [&](GoldButton::Tone tone, const char* label) {
        auto* made = add(new GoldButton(QString::fromLatin1(label)));
        made->setTone(tone);
        return made;
    };
    auto* violet = button(GoldButton::Tone::Violet, "Rejoindre le tournoi");
    auto* danger = button(GoldButton::Tone::Danger, "Supprimer le compte");
    auto* priced = button(GoldButton::Tone::Gold, "Acheter");
    priced->setDiamondPrice(120);
    auto* chips = add(new Choices(Choices::Look::Chips));
    chips->setOptions({QStringLiteral("Tous"), QStringLiteral("Amis")});
    auto* tabs = add(new Choices(Choices::Look::Tabs));
    tabs->setOptions({QStringLiteral("Semaine"), QStringLiteral("Mois")});
    auto* radios = add(new Choices(Choices::Look::Radio));
    radios->setOptions({QStringLiteral("Français"), QStringLiteral("العربية")});
    auto* off = add(new Choices(Choices::Look::Chips));
    off->setOptions({QStringLiteral("Classées")});
    off->setEnabled(false);
    column->addStretch(1);
    settle();

    expectReadable({
        {"violet button", [&] { return violet; }, 4, kButtonInset},
        {"danger button", [&] { return danger; }, 4, kButtonInset},
        {"priced button", [&] { return priced; }, 3, kButtonInset},
        {"chosen chip", [&] { return chips->option(0); }, 3},
        {"other chip", [&] { return chips->option(1); }, 3},
        {"chosen tab", [&] { return tabs->option(0); }, 3},
        {"other tab", [&] { return tabs->option(1); }, 3},
        {"chosen radio", [&] { return radios->option(0); }, 4.5},
        {"other radio", [&] { return radios->option(1); }, 4.5},
        {"disabled chip", [&] { return off->option(0); }, 2.5},
    });
}

// A switch's knob stands out from its track in every palette, on or off, enabled or not, and a
// disabled switch does not look like an enabled one (it once painted exactly the same).
TEST_F(ContrastTest, SwitchKnobsStandOutAndDisabledSwitchesLookDisabled) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    column->addStretch(1);
    Switch* switches[2][2];  // [enabled][on]
    for (bool enabled : {false, true}) {
        for (bool on : {false, true}) {
            auto* one = new Switch;
            one->setChecked(on);
            one->setEnabled(enabled);
            row->addWidget(one);
            switches[enabled][on] = one;
        }
    }
    row->addStretch(1);
    settle();
    ASSERT_EQ(switches[0][0]->size(), QSize(52, 32));

    // The knob's centre and the middle of the track's other end.
    const QPoint start(14, 16), end(38, 16);
    // Told apart by lightness or by hue: a grey track against a gold one of the same lightness
    // is still plainly another look.
    const auto apart = [](const QColor& a, const QColor& b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    for (const VorlenTheme& theme : VorlenTheme::all()) {
        themes.setTheme(theme);
        settle();
        const std::string palette = theme.name.toStdString();
        for (bool enabled : {false, true}) {
            for (bool on : {false, true}) {
                const QImage image = shown(switches[enabled][on]);
                const QColor knob = image.pixelColor(on ? end : start);
                const QColor track = image.pixelColor(on ? start : end);
                EXPECT_GE(contrastRatio(knob, track), enabled ? 3 : 2.5)
                    << palette << (enabled ? " enabled" : " disabled") << (on ? " on" : " off");
            }
        }
        for (bool on : {false, true}) {
            const QImage live = shown(switches[true][on]);
            const QImage dimmed = shown(switches[false][on]);
            const QPoint knob = on ? end : start, track = on ? start : end;
            EXPECT_GE(std::max(apart(live.pixelColor(knob), dimmed.pixelColor(knob)),
                               apart(live.pixelColor(track), dimmed.pixelColor(track))),
                      40)
                << palette << (on ? " on" : " off");
        }
    }
}

}  // namespace
}  // namespace vorlen
