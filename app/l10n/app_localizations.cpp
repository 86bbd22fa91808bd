#include "app/l10n/app_localizations.h"

namespace vorlen {
namespace {

std::shared_ptr<const AppLocalizations>& currentSlot() {
    static std::shared_ptr<const AppLocalizations> slot = std::make_shared<AppLocalizationsAr>();
    return slot;
}

}  // namespace

const AppLocalizations& AppText::current() {
    return *currentSlot();
}

void AppText::setCurrent(std::shared_ptr<const AppLocalizations> l10n) {
    currentSlot() = l10n ? std::move(l10n) : std::make_shared<AppLocalizationsAr>();
}

}  // namespace vorlen
