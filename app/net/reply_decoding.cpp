/*
 * Implements the decode rules. Each reader looks up a member, treats absent or null as its
 * default, and checks the JSON type through expect, which throws DecodeError naming the key. Texts
 * are cut by kind through limited, and numbers are truncated and clamped into qint64. The optional
 * readers test presence first and then call the plain ones.
 */
#include "app/net/reply_decoding.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vorlen::decode {
namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The member, or nullptr when absent or null.
const Json* member(const Json& object, std::string_view key) {
    // A container that is not an object also gives nullptr, so readers on a scalar return their
    // defaults instead of throwing.
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

// Takes a check its caller has already made, so the pointer is dereferenced only once ok holds; a
// missing member passed with ok false throws instead.
const Json& expect(const Json* value, std::string_view key, bool ok, std::string_view expected) {
    if (!ok) throw DecodeError(key, expected);
    return *value;
}

qint64 clampedInteger(const Json& value) {
    // Unsigned integers above the qint64 maximum, such as 18446744073709551615, saturate to that
    // maximum instead of wrapping to a negative.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        return unsignedValue > static_cast<std::uint64_t>(kMax)
                   ? kMax
                   : static_cast<qint64>(unsignedValue);
    }
    return value.get<std::int64_t>();
}

qsizetype maxLengthOf(TextKind kind) {
    switch (kind) {
        case TextKind::Name:
            return kMaxNameLength;
        case TextKind::Title:
            return kMaxTitleLength;
        case TextKind::Body:
            return kMaxBodyLength;
        case TextKind::Whole:
            break;
    }
    // Whole, and any value outside the enum, gives -1, which limited takes as no limit.
    return -1;
}

}  // namespace

QString limited(QString text, qsizetype maxLength) {
    static const QString kEllipsis = QStringLiteral("\u2026");
    if (maxLength < 0 || text.size() <= maxLength) return text;
    // The room left before the ellipsis: for a Name (64) it is 63 code units, so the result stays
    // within 64.
    const qsizetype room = std::max<qsizetype>(maxLength - kEllipsis.size(), 0);
    // Only the head is looked at: whether `room` is a boundary depends on what comes before it
    // and on the character there, never on the rest of a text that may be megabytes long.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData(),
                                  std::min(text.size(), room + 8));
    graphemes.setPosition(room);
    // The cut stays at room on a grapheme boundary, else moves to the boundary before it: a
    // combining mark at index 63 moves the cut to 62, dropping its base letter too.
    qsizetype cut = graphemes.isAtBoundary() ? room : graphemes.toPreviousBoundary();
    if (cut <= 0) {
        // One grapheme longer than the room (a letter under thousands of marks): keep its start,
        // whole code points only.
        cut = room;
        if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
    }
    text.truncate(cut);
    // Frees the dropped tail's memory, which matters when the source text was megabytes long.
    text.squeeze();
    return text + kEllipsis;
}

QString limited(QString text, TextKind kind) {
    return limited(std::move(text), maxLengthOf(kind));
}

DecodeError::DecodeError(std::string_view key, std::string_view expected)
    : std::runtime_error("reply member \"" + std::string(key) + "\": expected " +
                         std::string(expected)) {}

qint64 truncateNumber(const Json& value) {
    if (value.is_number_integer()) return clampedInteger(value);
    const double real = value.get<double>();
    // A plain cast of a double outside the range is undefined behaviour: clamp first.
    if (std::isnan(real)) return 0;
    // 2^63 is the first double past the qint64 range; -2^63 itself is exact and is still cast.
    if (real >= 0x1p63) return kMax;
    if (real < -0x1p63) return kMin;
    return static_cast<qint64>(real);  // truncates toward zero
}

std::optional<QDateTime> parseInstant(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    // A text without zone designator is already local time; toLocalTime keeps it.
    return parsed.toLocalTime();
}

QString text(const Json& object, std::string_view key, const QString& fallback) {
    return text(object, key, TextKind::Body, fallback);
}

// An absent member returns the fallback uncut; a present string is cut to its kind's limit, and a
// non-string throws.
QString text(const Json& object, std::string_view key, TextKind kind, const QString& fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    return limited(
        toQString(expect(value, key, value->is_string(), "text").get_ref<const std::string&>()),
        kind);
}

qint64 number(const Json& object, std::string_view key, qint64 fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    // Takes integers and reals alike: 2.9 gives 2, -2.9 gives -2, and 1e30 gives the qint64
    // maximum.
    return truncateNumber(expect(value, key, value->is_number(), "a number"));
}

qint64 wholeNumber(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return 0;
    return clampedInteger(expect(value, key, value->is_number_integer(), "a whole number"));
}

double fraction(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return 0.0;
    // Returned as read, with no truncation or clamping.
    return expect(value, key, value->is_number(), "a number").get<double>();
}

bool flag(const Json& object, std::string_view key, bool fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    return expect(value, key, value->is_boolean(), "true or false").get<bool>();
}

std::optional<QString> optionalText(const Json& object, std::string_view key, TextKind kind) {
    // Presence is tested first so that absent or null gives none rather than an empty string; a
    // wrong type still throws through text.
    if (!member(object, key)) return std::nullopt;
    return text(object, key, kind);
}

std::optional<qint64> optionalNumber(const Json& object, std::string_view key) {
    if (!member(object, key)) return std::nullopt;
    return number(object, key);
}

std::optional<QDateTime> lenientInstant(const Json& object, std::string_view key) {
    // A member of another type still throws through optionalText; only a string that is no date
    // yields none.
    const auto raw = optionalText(object, key);
    return raw ? parseInstant(*raw) : std::nullopt;
}

QDateTime requiredInstant(const Json& object, std::string_view key) {
    const auto raw = optionalText(object, key);
    const auto parsed = raw ? parseInstant(*raw) : std::nullopt;
    if (!parsed) throw DecodeError(key, "an ISO-8601 date and time");
    return *parsed;
}

CountMap countMap(const Json& object, std::string_view key) {
    // An empty key reads the given object itself, which then must be an object.
    const Json* map = key.empty() ? &object : member(object, key);
    CountMap counts;
    if (!map) return counts;
    expect(map, key, map->is_object(), "an object of numbers");
    counts.reserve(static_cast<qsizetype>(map->size()));
    for (const auto& [name, value] : map->items()) {
        // Errors here name the entry, not the map's key; entries come in the order that items()
        // yields them.
        if (!value.is_null() && !value.is_number()) throw DecodeError(name, "a number or null");
        counts.append({toQString(name), value.is_null() ? 0 : truncateNumber(value)});
    }
    return counts;
}

const Json& record(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    // The value is null when absent, so ok is false and expect throws before any dereference.
    return expect(value, key, value && value->is_object(), "an object");
}

const Json* optionalRecord(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value ? &expect(value, key, value->is_object(), "an object") : nullptr;
}

void validateOnly(const Json& object, std::string_view key, JsonKind kind) {
    // Each case runs the usual reader and discards its result, so only its DecodeError matters;
    // absent or null passes for every kind.
    switch (kind) {
        case JsonKind::Text:
            text(object, key);
            return;
        case JsonKind::Number:
            number(object, key);
            return;
        case JsonKind::WholeNumber:
            wholeNumber(object, key);
            return;
        case JsonKind::Flag:
            flag(object, key);
            return;
        case JsonKind::Object:
            optionalRecord(object, key);
            return;
        case JsonKind::List:
            listMember(object, key);
            return;
    }
}

qint64 countOf(const CountMap& counts, const QString& key) {
    // A linear scan; with a repeated key the first entry wins.
    for (const auto& [name, count] : counts) {
        if (name == key) return count;
    }
    return 0;
}

const Json* listMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value ? &expect(value, key, value->is_array(), "a list") : nullptr;
}

void requireObjectElement(const Json& element, std::string_view key) {
    // The error names the list's key, not the element's position.
    if (!element.is_object()) throw DecodeError(key, "a list of objects");
}

}  // namespace vorlen::decode
