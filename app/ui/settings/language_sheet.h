#pragma once

#include <QCoro/QCoroTask>

namespace vorlen {

class AppSettings;
class Navigator;

// The sheet of the two languages, Arabic then French, each under its own name with a radio
// mark on the stored one. A tap stores that language (nothing when it is already the stored
// one) and closes the sheet.
QCoro::Task<> pickLanguage(Navigator& navigator, AppSettings& settings);

}  // namespace vorlen
