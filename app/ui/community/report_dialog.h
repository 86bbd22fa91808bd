#pragma once

#include <QString>

namespace vorlen {

class DialogCard;

// The card of the report dialog: a note and an optional reason of at most kReasonMax
// characters. It closes with the trimmed reason (possibly empty) on "Signaler", and without a
// result on "Retour" or a tap beside it. `name` is shown exactly as the caller has it.
DialogCard* makeReportCard(const QString& name);

constexpr int kReasonMax = 300;

}  // namespace vorlen
