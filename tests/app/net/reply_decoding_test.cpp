/*
 * Pins down the rules of the reply decoders: how numbers truncate and clamp, which inputs give
 * defaults and which throw DecodeError, how long texts are cut, how count maps and record lists
 * are read, and how instants convert to local time. The helpers are called straight on parsed
 * objects, with no client or transport in between. The instant tests run under a fixture that
 * swaps the process time zone and restores it afterwards.
 */
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "app/net/api_exception.h"
#include "app/net/reply_decoding.h"

namespace vorlen::decode {
namespace {

// These are the values that out-of-range numbers clamp to.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// A text that is not an object fails the test but is still returned, so the case goes on running.
Json reply(std::string_view text) {
    Json parsed = parseJson(text);
    EXPECT_TRUE(parsed.is_object()) << text;
    return parsed;
}

TEST(ReplyDecoding, NumbersTruncateTowardZeroAndClampBeyondTheRange) {
    const Json r = reply(R"({"a": 12.9, "b": -2.5, "c": 1e300, "d": -1e300,
        "e": 99999999999999999999, "f": -99999999999999999999, "g": 18446744073709551615,
        "h": 7, "n": null})");
    const struct {
        const char* key;
        qint64 number;
    } cases[] = {{"a", 12},   {"b", -2},   {"c", kMax}, {"d", kMin}, {"e", kMax},
                 {"f", kMin}, {"g", kMax}, {"h", 7},    {"n", 5},    {"absent", 5}};
    for (const auto& c : cases) EXPECT_EQ(number(r, c.key, 5), c.number) << c.key;
    // Unlike number, the optional form tells null apart by giving nullopt instead of a default.
    EXPECT_EQ(optionalNumber(r, "b"), -2);
    EXPECT_EQ(optionalNumber(r, "n"), std::nullopt);
    EXPECT_DOUBLE_EQ(fraction(r, "a"), 12.9);
    EXPECT_DOUBLE_EQ(fraction(r, "h"), 7.0);
    EXPECT_DOUBLE_EQ(fraction(r, "n"), 0.0);
}

TEST(ReplyDecoding, WholeNumbersRejectAnyFractionOrExponent) {
    const Json r = reply(R"({"a": 12, "b": -0, "big": 99999999999999999999,
        "small": -99999999999999999999, "n": null})");
    EXPECT_EQ(wholeNumber(r, "a"), 12);
    EXPECT_EQ(wholeNumber(r, "b"), 0);
    EXPECT_EQ(wholeNumber(r, "big"), kMax);
    EXPECT_EQ(wholeNumber(r, "small"), kMin);
    EXPECT_EQ(wholeNumber(r, "n"), 0);
    EXPECT_EQ(wholeNumber(r, "absent"), 0);
    // Whether a number counts as whole depends on how it is written, not on its value: 12.0 and
    // 1e2 throw, while -0 is accepted as 0 and an oversized integer clamps. A quoted "12" is text,
    // which is the wrong type.
    for (const char* written : {"12.9", "12.0", "1e2", "\"12\""}) {
        EXPECT_THROW(wholeNumber(reply(std::string(R"({"v": )") + written + "}"), "v"), DecodeError)
            << written;
    }
}

TEST(ReplyDecoding, DefaultsForAbsentAndNullAndErrorsForWrongTypes) {
    const Json r = reply(R"({"t": "نص", "f": true, "n": null, "num": 3, "list": [], "obj": {}})");
    EXPECT_EQ(text(r, "t"), QString::fromUtf8("نص"));
    EXPECT_EQ(text(r, "n", "none"), "none");
    EXPECT_EQ(text(r, "absent"), "");
    EXPECT_EQ(optionalText(r, "n"), std::nullopt);
    EXPECT_TRUE(flag(r, "f"));
    EXPECT_TRUE(flag(r, "absent", true));
    EXPECT_FALSE(flag(r, "n"));

    // A present value of the wrong type throws and is never replaced by the default.
    EXPECT_THROW(text(r, "f"), DecodeError);
    EXPECT_THROW(text(r, "num"), DecodeError);
    EXPECT_THROW(number(r, "t"), DecodeError);
    EXPECT_THROW(flag(r, "num"), DecodeError);
    EXPECT_THROW(optionalText(r, "obj"), DecodeError);
    // record needs an object, so absent, null and a list all throw. optionalRecord maps null to
    // nullptr.
    EXPECT_THROW(record(r, "absent"), DecodeError);
    EXPECT_THROW(record(r, "n"), DecodeError);
    EXPECT_THROW(record(r, "list"), DecodeError);
    EXPECT_EQ(optionalRecord(r, "n"), nullptr);
    EXPECT_NE(optionalRecord(r, "obj"), nullptr);

    // Only the type is checked; absent and null pass whatever kind is asked for.
    EXPECT_NO_THROW(validateOnly(r, "t", JsonKind::Text));
    EXPECT_NO_THROW(validateOnly(r, "n", JsonKind::Number));
    EXPECT_NO_THROW(validateOnly(r, "absent", JsonKind::List));
    EXPECT_THROW(validateOnly(r, "num", JsonKind::Text), DecodeError);
    EXPECT_THROW(validateOnly(r, "obj", JsonKind::List), DecodeError);
    // Not an ApiException: callers tell the two apart.
    static_assert(!std::is_base_of_v<ApiException, DecodeError>);
}

// No widget is ever given more of an outside text than a real one holds: the cut keeps whole
// graphemes (surrogate pairs, letters with their marks, two-letter flags) and says it cut.
TEST(ReplyDecoding, LongTextsAreCutOnAGraphemeBoundaryWithAnEllipsis) {
    const QString ellipsis = QStringLiteral("\u2026");
    const QString flag = QString::fromUtf8("\U0001F1F2\U0001F1F7");  // two regional indicators
    const struct {
        const char* what;
        QString text;
        QString unit;  // what the kept head is made of, whole
    } cases[] = {
        {"Arabic letters", QString(100000, QChar(0x0628)), QString(QChar(0x0628))},
        {"emoji", QString::fromUtf8("\U0001F600").repeated(500), QString::fromUtf8("\U0001F600")},
        {"flags", flag.repeated(500), flag},
        {"letters with marks", QStringLiteral("e\u0301\u0327").repeated(500),
         QStringLiteral("e\u0301\u0327")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With the limit of 7 the room left for the head is 6 code units: three emoji of 2 units
        // each, one flag of 4 units, or two groups of 3 units for the letters with marks.
        for (const qsizetype limit : {kMaxNameLength, kMaxTitleLength, qsizetype{7}}) {
            const QString cut = limited(c.text, limit);
            ASSERT_LE(cut.size(), limit);
            ASSERT_TRUE(cut.endsWith(ellipsis));
            const QString head = cut.chopped(1);
            // The head may lose less than one unit's length to the cut. For example, flags at
            // limit 7 need a head longer than 7 - 1 - 4 = 2, and 4 is the only multiple of 4 that
            // fits.
            EXPECT_GT(head.size(), limit - 1 - c.unit.size());
            EXPECT_EQ(head, c.unit.repeated(head.size() / c.unit.size())) << limit;
        }
    }
    // A text within the limit is left alone, the ellipsis counted in.
    EXPECT_EQ(limited(QStringLiteral("Khadijetou"), 10), "Khadijetou");
    // Eleven characters against a limit of 10 keep nine, plus the ellipsis.
    EXPECT_EQ(limited(QStringLiteral("Khadijetou!"), 10), QStringLiteral("Khadijeto") + ellipsis);
    // One grapheme longer than the room keeps its start, in whole code points.
    const QString zalgo = QStringLiteral("a") + QString(300, QChar(0x0301));
    // A single grapheme of 301 code units cannot fit whole, so the cut falls back to code points
    // and keeps the first 63 plus the ellipsis.
    EXPECT_EQ(limited(zalgo, 64), zalgo.first(63) + ellipsis);
    const QString pile = QString::fromUtf8("\U0001F600") + QString(300, QChar(0x0301));
    // The limit of 3 leaves 2 units, which holds the emoji's surrogate pair but none of its marks.
    EXPECT_EQ(limited(pile, 3), QString::fromUtf8("\U0001F600") + ellipsis);
    // A limit of 2 leaves one unit, which is too little for half a surrogate pair, so only the
    // ellipsis remains.
    EXPECT_EQ(limited(QString::fromUtf8("\U0001F600\U0001F600"), 2), ellipsis);
}

TEST(ReplyDecoding, EachKindOfTextHasItsLimitAndATokenIsNeverCut) {
    const std::string letters(300000, 'x');
    const Json r = reply(R"({"t": ")" + letters + R"("})");
    EXPECT_EQ(text(r, "t", TextKind::Name).size(), kMaxNameLength);
    EXPECT_EQ(text(r, "t", TextKind::Title).size(), kMaxTitleLength);
    EXPECT_EQ(text(r, "t").size(), kMaxBodyLength);
    EXPECT_EQ(optionalText(r, "t", TextKind::Name)->size(), kMaxNameLength);
    EXPECT_EQ(text(r, "t", TextKind::Whole).size(), 300000);
    // A supplied default comes back unchanged.
    EXPECT_EQ(text(r, "absent", TextKind::Name, QString(100, u'y')), QString(100, u'y'));
}

TEST(ReplyDecoding, CountMapsKeepTheOrderReceived) {
    const Json r = reply(R"({"welcome": {"z": 1, "a": null, "m": 12.7}, "bad": {"x": "1"},
        "notMap": [1]})");
    // Null counts as 0 and 12.7 truncates to 12. The keys keep the reply's order z, a, m and are
    // not sorted.
    EXPECT_EQ(countMap(r, "welcome"), (CountMap{{"z", 1}, {"a", 0}, {"m", 12}}));
    EXPECT_EQ(countOf(countMap(r, "welcome"), "m"), 12);
    EXPECT_EQ(countOf(countMap(r, "welcome"), "q"), 0);
    EXPECT_TRUE(countMap(r, "absent").isEmpty());
    // A string count or a list in place of a map throws.
    EXPECT_THROW(countMap(r, "bad"), DecodeError);
    EXPECT_THROW(countMap(r, "notMap"), DecodeError);
    // The whole reply read as one count map (the wallet).
    EXPECT_EQ(countMap(reply(R"({"diamonds": 50, "gift:rose": 2})")),
              (CountMap{{"diamonds", 50}, {"gift:rose", 2}}));
}

TEST(ReplyDecoding, RecordListsDecodeEveryObjectInOrder) {
    struct Entry {
        qsizetype position;
        QString name;
    };
    // recordList passes a zero-based index, and the entry adds 1 to it to get the position.
    const auto entry = [](const Json& e, qsizetype index) {
        return Entry{index + 1, text(e, "name")};
    };
    const auto entries = recordList(reply(R"({"e": [{"name": "a"}, {"name": "b"}]})"), "e", entry);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].position, 2);
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_TRUE(recordList(reply(R"({"e": null})"), "e", entry).isEmpty());
    // A callback that takes no index is accepted as well.
    EXPECT_EQ(
        recordList(reply(R"({"e": [{}]})"), "e", [](const Json& e) { return text(e, "x"); }).size(),
        1);
    // One element that is not an object fails the whole list.
    EXPECT_THROW(recordList(reply(R"({"e": [{}, 3]})"), "e", entry), DecodeError);
    EXPECT_THROW(recordList(reply(R"({"e": {}})"), "e", entry), DecodeError);
}

// Instants are checked in a zone of our choosing, away from UTC.
class Instants : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous TZ is saved so that TearDown can put it back. Kolkata has a fixed +05:30
        // offset, so the expected times never shift.
        const char* previous = std::getenv("TZ");
        _previous = previous ? QByteArray(previous) : QByteArray();
        qputenv("TZ", "Asia/Kolkata");  // +05:30, no daylight saving
        tzset();
    }
    void TearDown() override {
        // A null array means TZ was unset before, so it is removed rather than set to an empty
        // value.
        if (_previous.isNull()) {
            qunsetenv("TZ");
        } else {
            qputenv("TZ", _previous);
        }
        // tzset makes the C library take up the changed TZ.
        tzset();
    }

private:
    QByteArray _previous;
};

TEST_F(Instants, ZonesConvertToLocalTimeAndTextsWithoutZoneAreLocal) {
    const Json r = reply(R"({"z": "2026-03-01T10:00:00Z", "off": "2026-03-01T10:00:00+02:00",
        "local": "2026-03-01T10:00:00", "micro": "2026-03-01T10:00:00.123456Z",
        "bad": "yesterday", "num": 5, "n": null})");
    const auto local = [](int h, int m, int ms = 0) {
        return QDateTime(QDate(2026, 3, 1), QTime(h, m, 0, ms), Qt::LocalTime);
    };
    // 10:00 UTC plus 5:30 gives 15:30 local. With +02:00, the same clock reading is 08:00 UTC,
    // which is 13:30 local.
    EXPECT_EQ(requiredInstant(r, "z"), local(15, 30));
    EXPECT_EQ(requiredInstant(r, "z").timeSpec(), Qt::LocalTime);
    EXPECT_EQ(requiredInstant(r, "off"), local(13, 30));
    EXPECT_EQ(requiredInstant(r, "local"), local(10, 0));
    // The microseconds are cut to milliseconds, giving 123.
    EXPECT_EQ(requiredInstant(r, "micro"), local(15, 30, 123));
    EXPECT_EQ(lenientInstant(r, "z"), local(15, 30));

    // The lenient form gives nullopt for an unparseable text, null or an absent key, but a number
    // is the wrong type and still throws.
    EXPECT_EQ(lenientInstant(r, "bad"), std::nullopt);
    EXPECT_EQ(lenientInstant(r, "n"), std::nullopt);
    EXPECT_EQ(lenientInstant(r, "absent"), std::nullopt);
    EXPECT_THROW(lenientInstant(r, "num"), DecodeError);
    for (const char* key : {"bad", "n", "absent", "num"}) {
        EXPECT_THROW(requiredInstant(r, key), DecodeError) << key;
    }
}

TEST(Json, ParsingKeepsMemberOrderAndTellsIntegersFromFractions) {
    const Json r = parseJson(R"({"type": "play", "b": 2, "a": 2.0, "s": "\u00e9\ud83d\ude00"})");
    EXPECT_EQ(toJsonBytes(r), QByteArray(R"({"type":"play","b":2,"a":2.0,"s":"é😀"})"));
    EXPECT_TRUE(r["b"].is_number_integer());
    EXPECT_TRUE(r["a"].is_number_float());
    // Malformed input and invalid UTF-8 give a discarded value instead of throwing.
    EXPECT_TRUE(parseJson("{").is_discarded());
    EXPECT_TRUE(parseJson("\"\xff\"").is_discarded());
}

}  // namespace
}  // namespace vorlen::decode
