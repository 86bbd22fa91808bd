#pragma once

#include <QCoro/QCoroTask>

namespace vorlen {

class AppSettings;
class Navigator;

// The dialog that changes the player's name: a field (at most kNameMaxLength characters typed, a
// longer stored name kept whole) holding the stored name, "Annuler" and "Enregistrer". A
// blank name is not saved; the dialog closes either way.
QCoro::Task<> editName(Navigator& navigator, AppSettings& settings);

inline constexpr int kNameMaxLength = 20;

}  // namespace vorlen
