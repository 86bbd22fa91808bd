#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

#include "app/net/json.h"
#include "app/net/reply_decoding.h"

// The strict reading of table-socket frames. Unlike the API records, a whole number must be
// written as one (12.0 fails) and fit an int; a value of another type fails with
// decode::DecodeError whether it is kept or only validated. Absent and null mean the same. Texts
// are cut as a reply's are (decode::TextKind): names to a name's length, the rest to a body's.
namespace vorlen::strict {

using decode::DecodeError;

// The member, or nullptr when absent or null.
const Json* member(const Json& object, std::string_view key);

int requiredInt(const Json& object, std::string_view key);
int intOr(const Json& object, std::string_view key, int fallback = 0);
std::optional<int> optionalInt(const Json& object, std::string_view key);

QString requiredText(const Json& object, std::string_view key);
QString textOr(const Json& object, std::string_view key, const QString& fallback = {});
std::optional<QString> optionalText(const Json& object, std::string_view key);
QString nameOr(const Json& object, std::string_view key, const QString& fallback = {});
std::optional<QString> optionalName(const Json& object, std::string_view key);

bool flagOr(const Json& object, std::string_view key, bool fallback = false);

// The member as an object; nullptr when absent or null.
const Json* optionalObject(const Json& object, std::string_view key);

// Lists of single values; absent or null gives an empty list.
QList<QString> textList(const Json& object, std::string_view key);
QList<int> intList(const Json& object, std::string_view key);
// A list of texts as one value (an element of a list of lists): null is not a list here.
QList<QString> textListValue(const Json& value, std::string_view key);

// The member as an array; nullptr when absent or null.
const Json* optionalList(const Json& object, std::string_view key);

// Every element of a list member read by readOne(element), each element an object.
template <typename Read>
auto objectList(const Json& object, std::string_view key, Read readOne) {
    QList<std::decay_t<std::invoke_result_t<Read, const Json&>>> records;
    const Json* list = optionalList(object, key);
    if (!list) return records;
    records.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& element : *list) {
        if (!element.is_object()) throw DecodeError(key, "a list of objects");
        records.append(readOne(element));
    }
    return records;
}

}  // namespace vorlen::strict
