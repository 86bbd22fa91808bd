#pragma once

#include <QString>

#include <span>
#include <string_view>

namespace vorlen {

// The French and Arabic texts of one error code word of the back end.
struct CodeText {
    std::u16string_view code;
    std::u16string_view fr;
    std::u16string_view ar;
};

// The text of code in the current language; a code outside the table (the transport's own
// texts included) comes back unchanged.
QString textOfCode(const QString& code, std::span<const CodeText> table);

}  // namespace vorlen
