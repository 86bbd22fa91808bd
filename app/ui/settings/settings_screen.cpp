/*
 * Builds the settings page as rows on a secondary page (name, theme, language, sound and rules),
 * then the support section and a footer with the product name and version. Each row acts on a
 * click. The name and language rows start coroutines through spawn, the theme row opens a sheet,
 * the sound switch writes its setting directly, and the rules row pushes a new page. sync fills
 * every title and the values read from the stored settings.
 */
#include "app/ui/settings/settings_screen.h"

#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_config.h"
#include "app/platform/package_info.h"
#include "app/settings/app_settings.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/secondary_page.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/settings/language_sheet.h"
#include "app/ui/settings/name_dialog.h"
#include "app/ui/settings/rules_screen.h"
#include "app/ui/settings/support_section.h"
#include "app/ui/settings/theme_sheet.h"

namespace vorlen {

namespace {

// Caps each trailing value, so a long name is elided instead of squeezing the row's title.
constexpr int kTrailingTextWidth = 180;

// Appends a row to the list with the given object name and a gold leading icon; the caller adds
// the trailing widgets.
ListRow* settingRow(ListView* list, Icon icon, const char* name) {
    ListRow* row = list->addRow();
    row->setObjectName(QLatin1String(name));
    row->setLeading(new IconGlyph(icon, 24, &VorlenTheme::gold));
    return row;
}

ElidedLabel* trailingText(ListRow* row) {
    auto* text = new ElidedLabel;
    text->setFont(Fonts::sans(14, 500));
    text->setColor(&VorlenTheme::textSecondary);
    text->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    text->setMaximumWidth(kTrailingTextWidth);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addTrailing(text);
    return text;
}

// The chevron of the rows that open another page or a sheet; it points left in both languages.
void addChevron(ListRow* row) {
    row->addTrailing(new IconGlyph(Icon::chevronLeft, 22, &VorlenTheme::textMuted));
}

// A centred 13-point footer label in the caller's colour and weight.
PlainLabel* footerLine(QVBoxLayout* column, ThemeColor color, int weight) {
    auto* line = new PlainLabel;
    line->setFont(Fonts::sans(13, weight));
    line->setColor(color);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    return line;
}

}  // namespace

// Only "fr" maps to French; any other code, such as "en", shows the Arabic name.
QString languageName(const QString& code) {
    if (code == QLatin1String("fr")) return tr2(u"Français", u"الفرنسية");
    return tr2(u"Arabe", u"العربية");
}

SettingsScreen::SettingsScreen(const AppScope& scope, QWidget* parent)
    : Screen(scope, parent), _page(new SecondaryPage), _support(new SupportSection) {
    setObjectName(QStringLiteral("settings"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_page);
    ListView* list = _page->list();

    _nameRow = settingRow(list, Icon::person, "settings.name");
    _name = trailingText(_nameRow);
    // spawn starts the dialog's coroutine without this handler waiting on it.
    connect(_nameRow, &QAbstractButton::clicked, this,
            [this] { spawn(editName(Navigator::of(this), AppSettingsScope::of(this)), "name"); });

    _themeRow = settingRow(list, Icon::palette, "settings.theme");
    addChevron(_themeRow);
    connect(_themeRow, &QAbstractButton::clicked, this, [this] { showThemeSheet(this); });

    _languageRow = settingRow(list, Icon::language, "settings.language");
    _language = trailingText(_languageRow);
    connect(_languageRow, &QAbstractButton::clicked, this, [this] {
        spawn(pickLanguage(Navigator::of(this), AppSettingsScope::of(this)), "language");
    });

    _soundRow = settingRow(list, Icon::volumeUp, "settings.sound");
    _sound = new Switch;
    _sound->setObjectName(QStringLiteral("settings.sound.switch"));
    _soundRow->addTrailing(_sound);
    // The switch's clicked signal carries its new checked state, which is stored as the sound
    // setting.
    connect(_sound, &QAbstractButton::clicked, this,
            [this](bool on) { AppSettingsScope::of(this).setSound(on); });
    // The whole row is the switch's label: a tap beside the switch flips it too.
    connect(_soundRow, &QAbstractButton::clicked, _sound, &QAbstractButton::click);

    _rulesRow = settingRow(list, Icon::menuBook, "settings.rules");
    addChevron(_rulesRow);
    // Each tap pushes a fresh rules page that shares this page's scope.
    connect(_rulesRow, &QAbstractButton::clicked, this,
            [this] { Navigator::of(this).push(new RulesScreen(this->scope())); });

    list->addItem(_support);

    auto* footer = new QWidget;
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 18, 0, 8);
    column->setSpacing(2);
    _product = footerLine(column, &VorlenTheme::textSecondary, 700);
    _product->setObjectName(QStringLiteral("settings.product"));
    _version = footerLine(column, &VorlenTheme::textMuted, 400);
    _version->setObjectName(QStringLiteral("settings.version"));
    list->addItem(footer);

    // The support contacts are requested once, when the page is built; the section stays hidden
    // until they arrive.
    _support->load(scope.apiClient());
}

// These accessors return the text now shown, which is whatever the last sync set.
QString SettingsScreen::shownName() const {
    return _name->text();
}

QString SettingsScreen::shownLanguage() const {
    return _language->text();
}

QString SettingsScreen::versionLine() const {
    return _version->text();
}

// Reads the stored settings through the scope, which must hold them, and rewrites every title and
// value in the current language.
void SettingsScreen::sync() {
    const AppSettings& settings = *scope().settings;
    _page->topBar()->setTitle(tr2(u"Paramètres", u"الإعدادات"));
    _nameRow->setTitle(tr2(u"Nom", u"الاسم"));
    _name->setText(settings.playerName());
    _themeRow->setTitle(tr2(u"Thème", u"الثيم"));
    _languageRow->setTitle(tr2(u"Langue", u"اللغة"));
    _language->setText(languageName(settings.locale()));
    _soundRow->setTitle(tr2(u"Son", u"الصوت"));
    _sound->setAccessibleName(_soundRow->title());
    // setChecked changes the switch without emitting clicked, so a sync never writes the sound
    // setting back.
    _sound->setChecked(settings.soundOn());
    _rulesRow->setTitle(tr2(u"Comment jouer", u"كيف تلعب"));
    _support->retext();
    _product->setText(QStringLiteral("Vorlen"));
    // Without package information the footer reads "Version —"; ltrIsolate keeps the version
    // left-to-right inside Arabic text.
    const QString version = scope().package ? scope().package->text() : QStringLiteral("—");
    _version->setText(tr2(u"Version ", u"الإصدار ") + ltrIsolate(version));
}

void openSettings(Navigator& navigator, const AppScope& scope) {
    navigator.push(new SettingsScreen(scope));
}

}  // namespace vorlen
