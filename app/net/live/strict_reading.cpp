/*
 * Reads single members of JSON frame objects under fixed types, turning any mismatch into a
 * DecodeError that names the key and what was expected. Every reader starts from member(), so
 * absent and null both count as missing. From there, required readers throw through present(), the
 * Or readers return their fallback, and optional readers return nullopt. Whole numbers pass
 * through isInt and toInt, and texts through toText, which cuts them with decode::limited by
 * TextKind.
 */
#include "app/net/live/strict_reading.h"

#include <limits>

namespace vorlen::strict {
namespace {

// A JSON integer inside the int range. Literals beyond 64 bits arrive clamped to the 64-bit
// range, so they fail here too.
bool isInt(const Json& value) {
    // Unsigned storage only needs the upper bound: 3000000000 exceeds 2147483647 and fails.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    // A float such as 12.0 is not an integer here and fails.
    if (!value.is_number_integer()) return false;
    const auto n = value.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

int toInt(const Json& value, std::string_view key) {
    if (!isInt(value)) throw DecodeError(key, "a whole number");
    // isInt has already bounded the value to the int range, so reading it as 64-bit and narrowing
    // loses nothing, whether it was stored signed or unsigned.
    return static_cast<int>(value.get<std::int64_t>());
}

QString toText(const Json& value, std::string_view key,
               decode::TextKind kind = decode::TextKind::Body) {
    if (!value.is_string()) throw DecodeError(key, "text");
    return decode::limited(toQString(value.get_ref<const std::string&>()), kind);
}

const Json& present(const Json* value, std::string_view key) {
    // Turns member()'s nullptr for an absent or null key into an error asking for a value.
    if (!value) throw DecodeError(key, "a value");
    return *value;
}

}  // namespace

const Json* member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    // Null is folded into absence, so every reader below treats {"k": null} like a frame without
    // k.
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

int requiredInt(const Json& object, std::string_view key) {
    return toInt(present(member(object, key), key), key);
}

int intOr(const Json& object, std::string_view key, int fallback) {
    const Json* value = member(object, key);
    return value ? toInt(*value, key) : fallback;
}

std::optional<int> optionalInt(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    return toInt(*value, key);
}

QString requiredText(const Json& object, std::string_view key) {
    return toText(present(member(object, key), key), key);
}

QString textOr(const Json& object, std::string_view key, const QString& fallback) {
    const Json* value = member(object, key);
    return value ? toText(*value, key) : fallback;
}

std::optional<QString> optionalText(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    return toText(*value, key);
}

QString nameOr(const Json& object, std::string_view key, const QString& fallback) {
    const Json* value = member(object, key);
    return value ? toText(*value, key, decode::TextKind::Name) : fallback;
}

std::optional<QString> optionalName(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    return toText(*value, key, decode::TextKind::Name);
}

bool flagOr(const Json& object, std::string_view key, bool fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    // No coercion: 0, 1 or "true" all fail.
    if (!value->is_boolean()) throw DecodeError(key, "true or false");
    return value->get<bool>();
}

const Json* optionalObject(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    // Null still yields nullptr; only a present value of another type throws.
    if (value && !value->is_object()) throw DecodeError(key, "an object");
    return value;
}

const Json* optionalList(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (value && !value->is_array()) throw DecodeError(key, "a list");
    return value;
}

QList<QString> textListValue(const Json& value, std::string_view key) {
    // Called directly on a list element, so a null element is not a list and throws, unlike an
    // absent member in textList.
    if (!value.is_array()) throw DecodeError(key, "a list of texts");
    QList<QString> texts;
    texts.reserve(static_cast<qsizetype>(value.size()));
    for (const Json& element : value) texts.append(toText(element, key));
    return texts;
}

QList<QString> textList(const Json& object, std::string_view key) {
    const Json* list = optionalList(object, key);
    return list ? textListValue(*list, key) : QList<QString>{};
}

QList<int> intList(const Json& object, std::string_view key) {
    QList<int> ints;
    const Json* list = optionalList(object, key);
    if (!list) return ints;
    ints.reserve(static_cast<qsizetype>(list->size()));
    // One element out of range or not whole fails the whole list; no partial list is returned.
    for (const Json& element : *list) ints.append(toInt(element, key));
    return ints;
}

}  // namespace vorlen::strict
