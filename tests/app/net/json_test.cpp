/*
 * Tests parseJson, the app's JSON reader, against the library's own Json::parse. It refuses
 * nesting deeper than kJsonMaxDepth and clamps out-of-range numbers instead of failing. It must
 * agree with the library on valid text and mark invalid text as discarded. On a repeated key it
 * keeps the first position and takes the last value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/net/json.h"

namespace vorlen {
namespace {

// Alternates objects and arrays, opening with {"a": at even levels and [ at odd ones, then closes
// in reverse. For example, nested(3) gives {"a":[{"a":1}]}.
std::string nested(int depth, std::string_view inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : R"({"a":)";
    text += inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
    return text;
}

TEST(Json, NestingDeeperThanTheLimitIsNotJson) {
    EXPECT_FALSE(parseJson(nested(kJsonMaxDepth)).is_discarded());
    EXPECT_TRUE(parseJson(nested(kJsonMaxDepth + 1)).is_discarded());
    // The inner "[]" adds one level, so this text is one past the limit as well.
    EXPECT_TRUE(parseJson(nested(kJsonMaxDepth, "[]")).is_discarded());
    // Far beyond it, the reader stops at the limit instead of running out of stack.
    EXPECT_TRUE(parseJson(std::string(1'000'000, '[')).is_discarded());
}

TEST(Json, NumbersBeyondTheirRangeAreClamped) {
    // Four hundred nines exceed every integer type. With an exponent of 500 they also exceed
    // double.
    const std::string digits(400, '9');
    const Json j = parseJson(R"({"big": )" + digits + R"(, "small": -)" + digits +
                             R"(, "huge": 1e400, "tiny": -1e-400, "long": 0.)" + digits +
                             R"(e500, "under": )" + digits + R"(e-800, "zero": 0e99999999999})");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["big"], std::numeric_limits<std::uint64_t>::max());
    // The clamped value stays an unsigned integer and does not turn into a double.
    EXPECT_TRUE(j["big"].is_number_integer());
    EXPECT_EQ(j["small"], std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(j["huge"], std::numeric_limits<double>::max());
    // A number too small for a double becomes zero rather than failing.
    EXPECT_EQ(j["tiny"], 0.0);
    EXPECT_EQ(j["long"], std::numeric_limits<double>::max());
    EXPECT_EQ(j["under"], 0.0);
    // A zero mantissa stays zero however large its exponent.
    EXPECT_EQ(j["zero"], 0.0);
}

// The cases cover escapes, a surrogate pair, a byte-order mark, surrounding whitespace, the ends
// of the 64-bit integer ranges and non-Latin text.
TEST(Json, ReadsWhatTheLibraryReads) {
    for (const char* text :
         {R"({"a": [1, -0, 2.5, -1.5e-3, 1E+2, true, false, null], "b": {"c": "d"}})",
          R"("\"\\\/\b\f\n\r\t\u0041\u00e9\u20ac\ud83d\ude00")", "\xEF\xBB\xBF {\"bom\": 1}",
          " \t\r\n[] ", "18446744073709551615", "-9223372036854775808", "0.1", "\"مرحبا\""}) {
        const Json ours = parseJson(text);
        ASSERT_FALSE(ours.is_discarded()) << text;
        EXPECT_EQ(ours, Json::parse(text)) << text;
        // Value equality treats numbers of different kinds as equal, so the type check is what
        // shows that 18446744073709551615 stays unsigned and "0.1" stays a double.
        EXPECT_EQ(ours.type(), Json::parse(text).type()) << text;
    }
}

// Refused are leading zeros, bare signs and dots, trailing commas, bad literals, trailing text,
// bad escapes, unpaired surrogates, malformed UTF-8, raw control characters, an unterminated
// string and a partial byte-order mark.
TEST(Json, RefusesWhatIsNotJson) {
    for (const char* text : {"",
                             " ",
                             "01",
                             "1.",
                             ".5",
                             "-",
                             "+1",
                             "1e",
                             "0x10",
                             "[1,]",
                             "[1 2]",
                             R"({"a":1,})",
                             R"({"a" 1})",
                             "{1: 2}",
                             "tru",
                             "nul",
                             "{} x",
                             R"("\x")",
                             R"("\u12")",
                             R"("\ud800")",
                             R"("\udc00\ud800")",
                             "\"\xC0\x80\"",
                             "\"\xED\xA0\x80\"",
                             "\"\xF4\x90\x80\x80\"",
                             "\"\xE2\x82\"",
                             "\"\x01\"",
                             "\"open",
                             "\xEF\xBB"}) {
        EXPECT_TRUE(parseJson(text).is_discarded()) << text;
    }
}

TEST(Json, ARepeatedKeyKeepsItsPlaceAndTakesTheLastValue) {
    // Small objects search their members; large ones go through an index.
    for (const int keys : {3, 100}) {
        std::string text = "{";
        for (int i = 0; i < keys; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // The last two members repeat k1 and k0, so the size stays at keys, k0 stays first with
        // its new value, and the last position still holds the last original key.
        text += R"("k1": "again", "k0": "last"})";
        const Json j = parseJson(text);
        ASSERT_EQ(j.size(), static_cast<std::size_t>(keys)) << keys;
        EXPECT_EQ(j.begin().key(), "k0");
        EXPECT_EQ(j["k0"], "last");
        EXPECT_EQ(j["k1"], "again");
        EXPECT_EQ(std::next(j.begin(), keys - 1).key(), "k" + std::to_string(keys - 1));
        EXPECT_EQ(j, Json::parse(text));
    }
}

}  // namespace
}  // namespace vorlen
