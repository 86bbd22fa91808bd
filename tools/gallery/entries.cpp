#include <QGridLayout>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/settings/app_settings.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/pickers.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/layout/simple_top_bar.h"
#include "app/ui/layout/table_stage.h"
#include "app/ui/settings/about_screen.h"
#include "app/ui/settings/language_sheet.h"
#include "app/ui/settings/name_dialog.h"
#include "app/ui/settings/rules_screen.h"
#include "app/ui/settings/settings_screen.h"
#include "app/ui/settings/support_section.h"
#include "app/ui/settings/theme_sheet.h"
#include "app/ui/splash/splash_screen.h"
#include "tools/gallery/account_pages.h"
#include "tools/gallery/community_pages.h"
#include "tools/gallery/competition_pages.h"
#include "tools/gallery/gallery.h"
#include "tools/gallery/home_pages.h"
#include "tools/gallery/kit_pages.h"
#include "tools/gallery/online_pages.h"
#include "tools/gallery/profile_pages.h"
#include "tools/gallery/store_pages.h"

namespace vorlen::gallery {

namespace {

// A secondary screen with a top bar and a little content, to stand under overlays.
QWidget* samplePage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bell = new IconButton(Icon::notifications);
    bell->setColor(&VorlenTheme::gold);
    column->addWidget(new SimpleTopBar(tr2(u"Paramètres", u"الإعدادات"), bell));
    auto* card = new Panel;
    card->setBorder(&VorlenTheme::outline, 1);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(16, 14, 16, 14);
    auto* name = new ElidedLabel;
    name->setFont(Fonts::sans(16, 700));
    name->setText(tr2(u"Nom du joueur : ", u"اسم اللاعب: ") + isolate(QStringLiteral("Sidi 2026")));
    auto* line = new PlainLabel(
        tr2(u"Parties jouées : 128 · Classement : 1 540", u"المباريات: 128 · التصنيف: 1540"));
    line->setColor(&VorlenTheme::textSecondary);
    line->setFont(Fonts::sans(14));
    inside->addWidget(name);
    inside->addWidget(line);
    column->addSpacing(8);
    auto* margins = new QHBoxLayout;
    margins->setContentsMargins(16, 0, 16, 0);
    margins->addWidget(card);
    column->addLayout(margins);
    column->addStretch(1);
    return page;
}

// Every painted part of the kit on one page.
QWidget* kitPage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* panel = new Panel;
    panel->setGradient(&VorlenTheme::surfaceHigh, &VorlenTheme::surface);
    panel->setBorder(&VorlenTheme::outlineStrong, 1);
    panel->setShadow(&VorlenTheme::shadow, 18, {0, 8});
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(16, 14, 16, 14);
    auto* title = new ElidedLabel;
    title->setFont(Fonts::sans(18, 800));
    title->setText(tr2(u"Un titre très long qui ne tient pas sur une seule ligne du panneau",
                       u"عنوان طويل جدًا لا يتّسع له سطر واحد في هذه اللوحة مهما كان عرضها"));
    inside->addWidget(title);
    auto* pills = new QHBoxLayout;
    pills->addWidget(new Pill(QStringLiteral("VIP")));
    auto* count = new Pill(QStringLiteral("+99"));
    count->setColors(&VorlenTheme::danger, QColor(Qt::white));
    count->setBorder(&VorlenTheme::surface, 1.5);
    pills->addWidget(count);
    auto* score = new Pill(ltrIsolate(QStringLiteral("3/5")));
    score->setColors(ThemeColor(&VorlenTheme::gold, 0.14), &VorlenTheme::gold);
    pills->addWidget(score);
    pills->addStretch(1);
    pills->addWidget(new Spinner(24));
    inside->addLayout(pills);
    column->addWidget(panel);

    column->addWidget(new GoldButton(tr2(u"Connexion", u"دخول")));
    auto* busy = new GoldButton(tr2(u"Connexion", u"دخول"));
    busy->setBusy(true);
    column->addWidget(busy);
    auto* danger = new GoldButton(tr2(u"Supprimer le compte", u"حذف الحساب"));
    danger->setTone(GoldButton::Tone::Danger);
    column->addWidget(danger);
    auto* off = new GoldButton(tr2(u"Indisponible", u"غير متاح"));
    off->setEnabled(false);
    column->addWidget(off);
    auto* bar = new IndeterminateBar;
    bar->setFixedHeight(4);
    column->addWidget(bar);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < Icons::kCount; ++i) {
        auto* icon = new IconButton(Icon(i));
        icon->setGlyphSize(22);
        icon->setColor(i % 3 == 0 ? ThemeColor(&VorlenTheme::gold)
                                  : ThemeColor(&VorlenTheme::textSecondary));
        grid->addWidget(icon, i / 10, i % 10);
    }
    column->addLayout(grid);
    column->addStretch(1);
    return page;
}

QWidget* sheetContent() {
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    auto* heading = new PlainLabel(tr2(u"Dernières nouvelles", u"آخر الأخبار"));
    heading->setFont(Fonts::sans(16, 800));
    column->addWidget(heading);
    for (int i = 1; i <= 3; ++i) {
        auto* title = new PlainLabel(tr2(u"Tournoi du vendredi n° ", u"بطولة الجمعة رقم ") +
                                     ltrIsolate(QString::number(i)));
        title->setFont(Fonts::sans(14, 700));
        auto* body = new PlainLabel(tr2(u"Inscriptions ouvertes jusqu'à 20:30, 16 places.",
                                        u"التسجيل مفتوح حتى 20:30، 16 مقعدًا."));
        body->setWordWrap(true);
        body->setColor(&VorlenTheme::textSecondary);
        body->setFont(Fonts::sans(13.5));
        column->addWidget(title);
        column->addWidget(body);
    }
    return sheet;
}

// The settings page with the support contacts a back end would give, and a name stored.
SettingsScreen* settingsPage(AppFrame& f) {
    f.scope().settings->setName(QStringLiteral("Sidi Ahmed"));
    auto* page = new SettingsScreen(f.scope());
    f.navigator().setRoot(page);
    page->support()->setContacts({QStringLiteral("aide@vorlen.mr"), QStringLiteral("22236123456")});
    return page;
}

QWidget* tableSample() {
    auto* felt = new Panel;
    felt->setRadius(0);
    felt->setGradient(&VorlenTheme::felt, &VorlenTheme::feltEdge);
    return new TableStage(felt);
}

}  // namespace

// The entries of the areas that keep their own gallery file, one line per area.
std::vector<Entry> withAreaPages(std::vector<Entry> list) {
    appendHomePages(list);
    addKitPages(list);
    appendAccountPages(list);
    appendCommunityEntries(list);
    list = withProfilePages(std::move(list));
    addCompetitionPages(list);
    addStorePages(list);
    return addOnlinePages(std::move(list));
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = withAreaPages({
        {"splash", [](AppFrame& f) { f.navigator().setRoot(new SplashScreen); }},
        {"settings", [](AppFrame& f) { settingsPage(f); }},
        {"settings_no_support",
         [](AppFrame& f) { f.navigator().setRoot(new SettingsScreen(f.scope())); }},
        {"settings_name",
         [](AppFrame& f) {
             settingsPage(f);
             editName(f.navigator(), *f.scope().settings);
         }},
        {"settings_language",
         [](AppFrame& f) {
             settingsPage(f);
             pickLanguage(f.navigator(), *f.scope().settings);
         }},
        {"theme_sheet", [](AppFrame& f) { showThemeSheet(settingsPage(f)); }},
        {"about", [](AppFrame& f) { f.navigator().setRoot(new AboutScreen(f.scope())); }},
        {"about_no_icon",
         [](AppFrame& f) {
             f.navigator().setRoot(new AboutScreen(f.scope(), nullptr, QStringLiteral("none.png")));
         }},
        {"rules", [](AppFrame& f) { f.navigator().setRoot(new RulesScreen(f.scope())); }},
        {"kit", [](AppFrame& f) { f.navigator().setRoot(kitPage()); }},
        {"top_bar", [](AppFrame& f) { f.navigator().setRoot(samplePage()); }},
        {"dialog",
         [](AppFrame& f) {
             f.navigator().setRoot(samplePage());
             confirm(f.navigator(),
                     {tr2(u"Jouer en ligne", u"اللعب أونلاين"),
                      tr2(u"Créez un compte pour jouer avec de vrais joueurs et conserver votre "
                          u"progression et vos diamants.",
                          u"أنشئ حسابًا للّعب مع لاعبين حقيقيّين وحفظ تقدّمك ورصيدك."),
                      tr2(u"Plus tard", u"لاحقًا"), tr2(u"Créer un compte", u"إنشاء حساب")});
         }},
        {"sheet",
         [](AppFrame& f) {
             f.navigator().setRoot(samplePage());
             f.navigator().showSheet(sheetContent());
         }},
        {"toast",
         [](AppFrame& f) {
             f.navigator().setRoot(samplePage());
             f.messenger().toast(tr2(u"Demande envoyée à ", u"تم إرسال الطلب إلى ") +
                                 isolate(QStringLiteral("Moussa #4821")));
         }},
        {"bar",
         [](AppFrame& f) {
             f.navigator().setRoot(samplePage());
             f.messenger().bar(tr2(u"Achat réussi : 120 diamants", u"تمّ الشراء: 120 ماسة"), 2000);
         }},
        {"table_stage", [](AppFrame& f) { f.navigator().setRoot(tableSample()); }},
        {"inputs", [](AppFrame& f) { f.navigator().setRoot(inputsPage()); }},
        {"list", [](AppFrame& f) { f.navigator().setRoot(listPage()); }},
        {"state_loading",
         [](AppFrame& f) { f.navigator().setRoot(statePage(StateView::State::Loading)); }},
        {"state_error",
         [](AppFrame& f) { f.navigator().setRoot(statePage(StateView::State::Error)); }},
        {"state_empty",
         [](AppFrame& f) { f.navigator().setRoot(statePage(StateView::State::Empty)); }},
        {"pictures", [](AppFrame& f) { f.navigator().setRoot(picturesPage()); }},
        {"country_sheet",
         [](AppFrame& f) {
             f.navigator().setRoot(samplePage());
             pickFromList(f.navigator(), tr2(u"Choisissez un pays", u"اختر الدولة"),
                          sampleCountries(), tr2(u"Rechercher", u"بحث"));
         }},
        {"date_picker",
         [](AppFrame& f) {
             f.navigator().setRoot(samplePage());
             const QDate day(2026, 12, 14);
             pickDate(f.navigator(),
                      {tr2(u"Date du tournoi", u"تاريخ البطولة"), tr2(u"Retour", u"رجوع"),
                       tr2(u"Valider", u"تأكيد")},
                      day, day, day.addDays(60));
         }},
        {"time_picker",
         [](AppFrame& f) {
             f.navigator().setRoot(samplePage());
             pickTime(f.navigator(),
                      {tr2(u"Heure de début", u"وقت البدء"), tr2(u"Retour", u"رجوع"),
                       tr2(u"Valider", u"تأكيد")},
                      QTime(20, 30));
         }},
    });
    return list;
}

}  // namespace vorlen::gallery
