#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/net/json.h"

// The rules by which every record of the API is read from a reply object. A member that is
// absent or null takes the kind's default; a member of another JSON type fails the whole reply
// with DecodeError. Members a record does not name are never looked at.
namespace vorlen::decode {

// A reply that does not have the expected shape. Deliberately not an ApiException: callers
// tell "the server said no" apart from "the server sent something we cannot read".
class DecodeError : public std::runtime_error {
public:
    DecodeError(std::string_view key, std::string_view expected);
};

// Keys in the order received, with integer values.
using CountMap = QList<QPair<QString, qint64>>;

// The JSON types a validated-only member may be required to have.
enum class JsonKind { Text, Number, WholeNumber, Flag, Object, List };

// What an outside text is, which sets the longest one kept (in UTF-16 code units). No real
// text comes near its limit; a longer one is cut as it is read, so no widget ever lays out all
// of it. Ids, addresses and codes are read as a body: only a token is never cut.
enum class TextKind {
    Name,   // a player's name, tag, city or country
    Title,  // a title, label or unit
    Body,   // a message, an error, anything else
    Whole,  // a token: cutting it would change it
};
inline constexpr qsizetype kMaxNameLength = 64;
inline constexpr qsizetype kMaxTitleLength = 160;
inline constexpr qsizetype kMaxBodyLength = 4000;

// `text` within `maxLength`: when longer, cut at the last grapheme boundary that leaves room for
// a closing "…", so no surrogate pair or combining sequence is split.
QString limited(QString text, qsizetype maxLength);
QString limited(QString text, TextKind kind);

// Texts are read as a body unless a kind is given.
QString text(const Json& object, std::string_view key, const QString& fallback = {});
QString text(const Json& object, std::string_view key, TextKind kind, const QString& fallback = {});
// Any number, truncated toward zero; beyond the 64-bit range it is clamped first.
qint64 number(const Json& object, std::string_view key, qint64 fallback = 0);
// Only a number written without fraction part or exponent: 12.0 fails.
qint64 wholeNumber(const Json& object, std::string_view key);
double fraction(const Json& object, std::string_view key);
bool flag(const Json& object, std::string_view key, bool fallback = false);
std::optional<QString> optionalText(const Json& object, std::string_view key,
                                    TextKind kind = TextKind::Body);
std::optional<qint64> optionalNumber(const Json& object, std::string_view key);
// ISO-8601 in local time; a text that is no date gives nothing.
std::optional<QDateTime> lenientInstant(const Json& object, std::string_view key);
// ISO-8601 in local time; absent, null or not a date fails.
QDateTime requiredInstant(const Json& object, std::string_view key);
// An object of numbers (null counts 0); the member itself, or the whole reply when key is empty.
CountMap countMap(const Json& object, std::string_view key = {});
// The member as an object, which must be present.
const Json& record(const Json& object, std::string_view key);
// The member as an object, or nullptr when absent or null.
const Json* optionalRecord(const Json& object, std::string_view key);
// Checks the member's type (when present and not null) and drops it.
void validateOnly(const Json& object, std::string_view key, JsonKind kind);

// The value of a count map's key, 0 when absent.
qint64 countOf(const CountMap& counts, const QString& key);

// Helpers for single values, for decoders that walk lists of non-objects.
qint64 truncateNumber(const Json& value);
std::optional<QDateTime> parseInstant(const QString& text);

// Every element of a list member, each an object, through decodeOne(element) or
// decodeOne(element, index). An absent or null member gives an empty list.
const Json* listMember(const Json& object, std::string_view key);
void requireObjectElement(const Json& element, std::string_view key);

template <typename Decode>
auto recordList(const Json& object, std::string_view key, Decode decodeOne) {
    constexpr bool withIndex = std::is_invocable_v<Decode, const Json&, qsizetype>;
    using Record = std::decay_t<
        typename std::conditional_t<withIndex, std::invoke_result<Decode, const Json&, qsizetype>,
                                    std::invoke_result<Decode, const Json&>>::type>;
    QList<Record> records;
    const Json* list = listMember(object, key);
    if (!list) return records;
    records.reserve(static_cast<qsizetype>(list->size()));
    qsizetype index = 0;
    for (const Json& element : *list) {
        requireObjectElement(element, key);
        if constexpr (withIndex) {
            records.append(decodeOne(element, index++));
        } else {
            records.append(decodeOne(element));
        }
    }
    return records;
}

// The first `most` elements of a list member, each an object, through decodeOne(element); the
// rest is never read. For lists a broken server could lengthen beyond any real reply.
template <typename Decode>
auto firstRecords(const Json& object, std::string_view key, Decode decodeOne, qsizetype most) {
    QList<std::decay_t<std::invoke_result_t<Decode, const Json&>>> records;
    const Json* list = listMember(object, key);
    if (!list) return records;
    records.reserve(std::min(static_cast<qsizetype>(list->size()), most));
    for (const Json& element : *list) {
        if (records.size() == most) break;
        requireObjectElement(element, key);
        records.append(decodeOne(element));
    }
    return records;
}

}  // namespace vorlen::decode
