#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <memory>

namespace vorlen {

// A language of the application. French exactly for AppLocalizationsFr, Arabic otherwise.
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    QString localeName() const { return _localeName; }
    virtual bool isFrench() const { return false; }

protected:
    explicit AppLocalizations(QString localeName) : _localeName(std::move(localeName)) {}

private:
    QString _localeName;
};

class AppLocalizationsAr final : public AppLocalizations {
public:
    AppLocalizationsAr() : AppLocalizations(QStringLiteral("ar")) {}
};

class AppLocalizationsFr final : public AppLocalizations {
public:
    AppLocalizationsFr() : AppLocalizations(QStringLiteral("fr")) {}
    bool isFrench() const override { return true; }
};

// The localisation of a locale's language: "ar" or "fr". Any other language throws
// std::invalid_argument naming the locale.
std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QLocale& locale);
// True for the two languages the application speaks.
bool isSupportedLocale(const QLocale& locale);

// The application-wide language for code without a view at hand; Arabic until the shell sets it.
namespace AppText {
const AppLocalizations& current();
void setCurrent(std::shared_ptr<const AppLocalizations> l10n);
}  // namespace AppText

// The French text for a French localisation, the Arabic text otherwise.
inline QString tr2(const AppLocalizations& l10n, QStringView fr, QStringView ar) {
    return (l10n.isFrench() ? fr : ar).toString();
}
inline QString tr2(QStringView fr, QStringView ar) {
    return tr2(AppText::current(), fr, ar);
}

}  // namespace vorlen
