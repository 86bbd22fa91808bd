/*
 * Turns UTF-8 text into a Json tree with a recursive-descent JsonReader, and turns Json back into
 * compact bytes. parseJson builds a reader over the text and calls document(), which descends
 * through value() into the object, array, string and number readers. All of them advance one
 * shared cursor `_at` toward `_end` and return false at the first malformed byte, and any false
 * becomes a discarded value. Objects gather their members in a vector with a lazily built hash
 * index before moving them into the ordered map, and nesting depth is counted on the way down.
 * toJsonBytes writes without indentation and replaces bad UTF-8 rather than throwing.
 */
#include "app/net/json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorlen {
namespace {

// A small recursive reader instead of the library's parser, for three reasons: the nesting
// depth is bounded (a deep tree overflows the stack wherever it is later copied or written),
// an object's members are gathered in time linear in their number (the ordered map searches
// its whole list before each insert), and an integer literal of any length is clamped.
class JsonReader {
public:
    // The reader only points into the text, so the view must outlive it; one reader serves one
    // document.
    explicit JsonReader(std::string_view text)
        : _at(text.data()), _end(text.data() + text.size()) {}

    // Succeeds only when exactly one value fills the text, with whitespace allowed around it, so
    // "1 2" or "{} x" fail after a good first value.
    bool document(Json& out) {
        skipByteOrderMark();
        if (!value(out, 0)) return false;
        skipSpace();
        return _at == _end;
    }

private:
    using Members = std::vector<std::pair<std::string, Json>>;
    using Index = std::unordered_map<std::string, std::size_t>;
    // Objects with more members than this find repeated keys through a hash index.
    static constexpr std::size_t kLinearSearchLimit = 16;

    // Only object and array raise depth, so the outermost container runs at depth 1; kJsonMaxDepth
    // containers may nest, and the next one fails.
    bool value(Json& out, int depth) {
        skipSpace();
        if (_at == _end) return false;
        switch (*_at) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            // The value is set before the word is checked; a failed check returns false, which
            // discards the whole parse anyway.
            case 't':
                out = true;
                return word("true");
            case 'f':
                out = false;
                return word("false");
            case 'n':
                out = nullptr;
                return word("null");
            // Anything else goes to number, which rejects a first byte that is neither '-' nor a
            // digit, so "+1" fails there.
            default:
                return number(out);
        }
    }

    bool object(Json& out, int depth) {
        if (depth > kJsonMaxDepth) return false;
        ++_at;  // '{'
        Members members;
        Index index;
        skipSpace();
        if (!take('}')) {
            do {
                skipSpace();
                std::string key;
                if (!string(key)) return false;
                skipSpace();
                if (!take(':')) return false;
                Json member;
                if (!value(member, depth)) return false;
                // add, not a plain push, so that repeated keys collapse before the ordered map is
                // filled.
                add(members, index, std::move(key), std::move(member));
                skipSpace();
            } while (take(','));
            if (!take('}')) return false;
        }
        out = Json::object();
        // The ordered map is a vector underneath: fill it directly, as keys are unique by now.
        auto& list = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
        list.reserve(members.size());
        // Moving the gathered members in skips the ordered map's own search before each insert,
        // which keeps a large object linear.
        for (auto& [key, member] : members) list.emplace_back(std::move(key), std::move(member));
        return true;
    }

    // A repeated key keeps its first place and takes the last value, as the library does.
    static void add(Members& members, Index& index, std::string key, Json member) {
        // place gives members.size() for a new key, so any smaller position is a repeat. Example:
        // {"a":1,"b":2,"a":3} keeps the order a, b with a = 3.
        const std::size_t at = place(members, index, key);
        if (at < members.size()) {
            members[at].second = std::move(member);
        } else {
            members.emplace_back(std::move(key), std::move(member));
        }
    }

    // Where `key` already is among the members, or their count when it is new.
    static std::size_t place(const Members& members, Index& index, const std::string& key) {
        // Below 16 members a scan is used and the index stays empty.
        if (members.size() < kLinearSearchLimit) {
            const auto same = std::find_if(members.begin(), members.end(),
                                           [&](const auto& m) { return m.first == key; });
            return static_cast<std::size_t>(same - members.begin());
        }
        // The index holds the first index.size() members (repeats add none): catch up.
        for (std::size_t i = index.size(); i < members.size(); ++i)
            index.emplace(members[i].first, i);
        const auto found = index.find(key);
        return found == index.end() ? members.size() : found->second;
    }

    bool array(Json& out, int depth) {
        if (depth > kJsonMaxDepth) return false;
        ++_at;  // '['
        // The array is created in out first and each element is parsed straight into its own slot,
        // so no subtree is copied.
        out = Json::array();
        auto& list = out.get_ref<Json::array_t&>();
        skipSpace();
        if (take(']')) return true;
        do {
            list.emplace_back();
            if (!value(list.back(), depth)) return false;
            skipSpace();
        } while (take(','));
        // A trailing comma as in "[1,]" fails, because value() then meets ']' and number finds no
        // digit.
        return take(']');
    }

    bool string(std::string& out) {
        if (!take('"')) return false;
        while (_at != _end) {
            const auto byte = static_cast<unsigned char>(*_at);
            if (byte == '"') {
                ++_at;
                return true;
            }
            // Raw control bytes must be escaped in JSON, so they fail the string; reaching the end
            // without a closing quote fails below.
            if (byte < 0x20) return false;
            if (byte == '\\') {
                if (!escape(out)) return false;
            } else if (byte < 0x80) {
                out += static_cast<char>(byte);
                ++_at;
            } else if (!utf8Sequence(out)) {
                return false;
            }
        }
        return false;
    }

    bool escape(std::string& out) {
        ++_at;  // '\\'
        if (_at == _end) return false;
        // The kind is consumed here, so hex4 starts right after the 'u'.
        const char kind = *_at++;
        switch (kind) {
            case '"':
            case '\\':
            case '/':
                out += kind;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    bool hex4(std::uint32_t& code) {
        // Four characters must remain. Each is consumed as it is checked and code is multiplied by
        // 16 per digit, so the caller passes it in as zero.
        if (_end - _at < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *_at++;
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
            code = code * 16 + digit;
        }
        return true;
    }

    // escape passes only values up to 0x10FFFF that are not surrogates. Example: 0xE9 gives 0xC0|3
    // = 0xC3 and 0x80|0x29 = 0xA9.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes: no overlong forms, no surrogates,
    // nothing beyond U+10FFFF.
    bool utf8Sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(*_at);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Starting at C2 refuses C0 and C1, which only form overlong encodings; leads above F4
        // would go past U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the second byte gets a narrowed range: E0 needs A0 or more, ED allows at most
            // 9F, F0 needs 90 or more, and F4 allows at most 8F.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (_end - _at < length) return false;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(_at[i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return false;
        }
        // The sequence is copied unchanged once all its bytes pass.
        out.append(_at, static_cast<std::size_t>(length));
        _at += length;
        return true;
    }

    // The literal is scanned by hand first, so its JSON form is checked before from_chars sees it;
    // whole stays true only when there is neither a fraction nor an exponent.
    bool number(Json& out) {
        const char* start = _at;
        const bool negative = take('-');
        const char* digits = _at;
        // No digit is read after a leading '0', so "01" stops at the '1', which the caller then
        // meets as unexpected text and fails.
        if (take('0')) {
            // no further integer digits after a leading zero
        } else if (digitsRun() == 0) {
            return false;
        }
        const char* integerEnd = _at;
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (digitsRun() == 0) return false;
        }
        const char* mantissaEnd = _at;
        long exponent = 0;
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            whole = false;
            ++_at;
            const bool negativeExponent = take('-');
            if (!negativeExponent) take('+');
            const char* exponentDigits = _at;
            if (digitsRun() == 0) return false;
            for (const char* d = exponentDigits; d != _at; ++d) {
                // The exponent is capped at a million while it is accumulated, so a long run of
                // digits cannot overflow long; it only has to tell which side of the double range
                // the literal lies on.
                exponent = std::min(exponent * 10 + (*d - '0'), 1'000'000L);
            }
            if (negativeExponent) exponent = -exponent;
        }
        if (whole) {
            // A literal like "12" becomes a JSON integer, which keeps it apart from "12.0".
            out = integer(start, negative);
            return true;
        }
        double real = 0;
        // from_chars reads from start, so the sign is included, and it must stop exactly at _at.
        const auto [end, error] = std::from_chars(start, _at, real);
        if (error == std::errc::result_out_of_range) {
            // Too small gives zero; too large gives the largest double, which callers clamp.
            const bool tooLarge = leadingPowerOfTen(digits, integerEnd, mantissaEnd, exponent) > 0;
            real = tooLarge ? std::numeric_limits<double>::max() : 0.0;
            if (negative) real = -real;
        } else if (error != std::errc() || end != _at) {
            return false;
        }
        out = real;
        return true;
    }

    // The integer literal in [start, _at): unsigned when not negative, as the library reads
    // it; beyond 64 bits the nearest 64-bit integer.
    Json integer(const char* start, bool negative) const {
        // Example: "-9223372036854775809" is out of int64 range and gives its minimum;
        // "18446744073709551616" gives the uint64 maximum.
        if (negative) {
            std::int64_t value = 0;
            const auto result = std::from_chars(start, _at, value);
            return result.ec == std::errc() ? value : std::numeric_limits<std::int64_t>::min();
        }
        std::uint64_t value = 0;
        const auto result = std::from_chars(start, _at, value);
        return result.ec == std::errc() ? value : std::numeric_limits<std::uint64_t>::max();
    }

    // The power of ten of a literal's first significant digit (12.5 -> 1, 0.03 -> -2).
    static long leadingPowerOfTen(const char* digits, const char* integerEnd,
                                  const char* mantissaEnd, long exponent) {
        const char* first = digits;
        while (first != mantissaEnd && (*first == '0' || *first == '.')) ++first;
        if (first == mantissaEnd) return std::numeric_limits<long>::min();  // zero
        // Example "0.03": first is the '3', two places after integerEnd, which gives -2; in "12.5"
        // first is the '1', two digits before integerEnd, which gives 1.
        const long position = first < integerEnd ? (integerEnd - first - 1) : -(first - integerEnd);
        return position + exponent;
    }

    std::size_t digitsRun() {
        const char* begin = _at;
        while (_at != _end && *_at >= '0' && *_at <= '9') ++_at;
        return static_cast<std::size_t>(_at - begin);
    }

    bool word(std::string_view expected) {
        if (static_cast<std::size_t>(_end - _at) < expected.size() ||
            std::string_view(_at, expected.size()) != expected) {
            return false;
        }
        _at += expected.size();
        return true;
    }

    bool take(char c) {
        if (_at == _end || *_at != c) return false;
        ++_at;
        return true;
    }

    // Only the four JSON whitespace characters are skipped.
    void skipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\t' || *_at == '\n' || *_at == '\r')) ++_at;
    }

    void skipByteOrderMark() {
        if (_end - _at >= 3 && std::string_view(_at, 3) == "\xEF\xBB\xBF") _at += 3;
    }

    const char* _at;
    const char* _end;
};

}  // namespace

Json parseJson(std::string_view utf8) {
    Json root;
    // A failed read gives a discarded value, never a partial tree.
    if (!JsonReader(utf8).document(root)) return Json(Json::value_t::discarded);
    return root;
}

QByteArray toJsonBytes(const Json& value) {
    // Indent -1 gives compact text; false leaves non-ASCII characters as UTF-8 instead of escaping
    // them; replace substitutes invalid UTF-8 instead of throwing.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vorlen
