/*
 * Builds the language sheet from a fixed table, with one radio option per language, each shown
 * under its own name. Clicking an option stores its code and closes the sheet; the coroutine then
 * waits on the navigator's sheet.
 */
#include "app/ui/settings/language_sheet.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/settings/app_settings.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/settings/setting_sheet.h"

namespace vorlen {

namespace {

struct Language {
    const char* code;
    const char16_t* name;  // in the language itself
};

// Order matters: option i is built from entry i, and the loop below maps each option back to this
// table by that same index.
constexpr Language kLanguages[] = {{"ar", u"العربية"}, {"fr", u"Français"}};

}  // namespace

QCoro::Task<> pickLanguage(Navigator& navigator, AppSettings& settings) {
    auto* sheet = new QWidget;
    auto* column = settingSheet(sheet, QStringLiteral("languageSheet"), tr2(u"Langue", u"اللغة"),
                                16, 8, {8, 0, 8, 0});
    auto* options = new Choices(Choices::Look::Radio);
    QStringList names;
    for (const Language& language : kLanguages) names << QString::fromUtf16(language.name);
    options->setOptions(names);
    column->addWidget(options);
    for (int i = 0; i < options->count(); ++i) {
        const QString code = QLatin1String(kLanguages[i].code);
        // The option whose code equals the stored locale starts marked; if the locale matches no
        // entry, none is marked.
        if (code == settings.locale()) options->setSelected(i);
        options->option(i)->setObjectName(QStringLiteral("languageSheet.") + code);
        QObject::connect(options->option(i), &QAbstractButton::clicked, sheet,
                         [sheet, code, &settings] {
                             settings.setLocale(code);
                             Navigator::of(sheet).close(sheet);
                         });
    }
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::surface;
    co_await navigator.showSheet(sheet, style);
}

}  // namespace vorlen
