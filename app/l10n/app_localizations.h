#pragma once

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
