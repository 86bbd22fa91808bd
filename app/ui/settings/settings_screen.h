#pragma once

#include "app/ui/kit/screen.h"

namespace vorlen {

class ElidedLabel;
class ListRow;
class Navigator;
class PlainLabel;
class SecondaryPage;
class SupportSection;
class Switch;

// The local settings: name, table theme, language and sound, each taking effect at once (there
// is no save button); then the rules, the support contacts and the application's version.
class SettingsScreen final : public Screen {
    Q_OBJECT
public:
    explicit SettingsScreen(const AppScope& scope, QWidget* parent = nullptr);

    SecondaryPage* page() const { return _page; }
    ListRow* nameRow() const { return _nameRow; }
    ListRow* themeRow() const { return _themeRow; }
    ListRow* languageRow() const { return _languageRow; }
    ListRow* soundRow() const { return _soundRow; }
    ListRow* rulesRow() const { return _rulesRow; }
    Switch* soundSwitch() const { return _sound; }
    SupportSection* support() const { return _support; }
    // The trailing texts of the name and language rows and the footer's version line.
    QString shownName() const;
    QString shownLanguage() const;
    QString versionLine() const;

protected:
    void sync() override;

private:
    SecondaryPage* _page;
    ListRow* _nameRow;
    ListRow* _themeRow;
    ListRow* _languageRow;
    ListRow* _soundRow;
    ListRow* _rulesRow;
    ElidedLabel* _name;
    ElidedLabel* _language;
    Switch* _sound;
    SupportSection* _support;
    PlainLabel* _product;
    PlainLabel* _version;
};

// Shows the settings over the current page.
void openSettings(Navigator& navigator, const AppScope& scope);

// The name of the stored language `code` in the page's language: "Français" / "الفرنسية" for
// French, "Arabe" / "العربية" for any other.
QString languageName(const QString& code);

}  // namespace vorlen
