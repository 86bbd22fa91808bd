/*
 * Converts match insights between the structs declared in insights.h and ordered JSON. Every
 * fromJson goes through the local readers, which treat a missing or null key as zero, empty or
 * false, throw std::invalid_argument on a value of the wrong JSON type, and clamp numbers into
 * int. Every toJson writes its keys in a fixed order. The ten per-seat counters are listed once in
 * kCounters, and that one table drives both reading and writing, so a counter added there is
 * handled in both directions. MatchInsights::fromJson hands each seat and each moment to that
 * struct's own fromJson.
 */
#include "insights.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace vorlen {
namespace {

using Json = nlohmann::ordered_json;

// The message names the key and the expected kind, e.g. fail("seat", "a number") throws: insights:
// "seat" must be a number.
[[noreturn]] void fail(const char* key, const char* expected) {
    throw std::invalid_argument(std::string("insights: \"") + key + "\" must be " + expected);
}

void requireObject(const Json& json, const char* what) {
    if (!json.is_object()) fail(what, "an object");
}

// The value under the key; none when it is missing or null.
const Json* find(const Json& object, const char* key) {
    // An explicit null counts as missing, so it falls back to the reader's default instead of
    // failing a type check.
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Any JSON number, truncated toward zero. Out-of-range values are clamped first: converting
// them as they are is undefined.
int toInt(const Json& value, const char* key) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The unsigned test must come first, since nlohmann reports unsigned numbers as integers too,
    // and reading a large unsigned value as int64 could wrap. For example, 5000000000 becomes kMax
    // and -3.7 becomes -3.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<int>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return static_cast<int>(std::clamp<std::int64_t>(n, kMin, kMax));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A NaN would pass through clamp unchanged, so it is rejected here.
        if (std::isnan(d)) fail(key, "a number");
        return static_cast<int>(std::clamp<double>(d, kMin, kMax));
    }
    // Strings, booleans, arrays and objects end here.
    fail(key, "a number");
}

// A missing or null key reads as 0; a present value that is not a number throws in toInt.
int readInt(const Json& object, const char* key) {
    const Json* value = find(object, key);
    return value ? toInt(*value, key) : 0;
}

// Unlike the other readers, this one bypasses find: a missing seat fails, and so does a null seat,
// because null is not a number.
int readSeat(const Json& object) {
    const auto it = object.find("seat");
    if (it == object.end() || !it->is_number()) fail("seat", "a number");
    return toInt(*it, "seat");
}

// Integer JSON values are accepted and read as double.
double readDouble(const Json& object, const char* key) {
    const Json* value = find(object, key);
    if (!value) return 0.0;
    if (!value->is_number()) fail(key, "a number");
    return value->get<double>();
}

std::string readString(const Json& object, const char* key) {
    const Json* value = find(object, key);
    if (!value) return {};
    if (!value->is_string()) fail(key, "a string");
    return value->get<std::string>();
}

bool readBool(const Json& object, const char* key) {
    const Json* value = find(object, key);
    if (!value) return false;
    if (!value->is_boolean()) fail(key, "true or false");
    return value->get<bool>();
}

// A missing or null key gives nullopt; any other value goes to the moment's fromJson, which throws
// unless it is an object.
template <class Moment>
std::optional<Moment> readMoment(const Json& object, const char* key) {
    const Json* value = find(object, key);
    if (!value) return std::nullopt;
    return Moment::fromJson(*value);
}

// Exactly one decimal, whatever the process locale.
double oneDecimal(double value) {
    // The value is rounded by printing it in fixed notation with one decimal and parsing that text
    // back; to_chars and from_chars ignore the locale. For example, 12.34 becomes "12.3", which
    // parses as 12.3. On a conversion error the value is returned unchanged.
    std::array<char, 512> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 1);
    if (written.ec != std::errc{}) return value;
    double rounded = value;
    std::from_chars(text.data(), written.ptr, rounded);
    return rounded;
}

// The key names and member pointers of the int counters, in the order toJson writes them; seat and
// score are handled outside this table.
constexpr std::array<std::pair<const char*, int SeatPerformance::*>, 10> kCounters{{
    {"tricks", &SeatPerformance::tricks},
    {"units", &SeatPerformance::units},
    {"bids", &SeatPerformance::bids},
    {"bidsWon", &SeatPerformance::bidsWon},
    {"akwinsCalls", &SeatPerformance::akwinsCalls},
    {"akwinsWon", &SeatPerformance::akwinsWon},
    {"foujasCaught", &SeatPerformance::foujasCaught},
    {"rightAccusations", &SeatPerformance::rightAccusations},
    {"wrongAccusations", &SeatPerformance::wrongAccusations},
    {"bestTrickStreak", &SeatPerformance::bestTrickStreak},
}};

}  // namespace

SeatPerformance SeatPerformance::fromJson(const Json& json) {
    // Each seat element is checked under the name "seats", the array it came from.
    requireObject(json, "seats");
    SeatPerformance seat;
    seat.seat = readSeat(json);
    for (const auto& [key, counter] : kCounters) seat.*counter = readInt(json, key);
    seat.score = readDouble(json, "score");
    return seat;
}

Json SeatPerformance::toJson() const {
    Json json = Json::object();
    json["seat"] = seat;
    for (const auto& [key, counter] : kCounters) json[key] = this->*counter;
    // Because the score is rounded here, a round trip turns 12.34 into 12.3, and the two records
    // then differ under operator==.
    json["score"] = oneDecimal(score);
    return json;
}

BestBidMoment BestBidMoment::fromJson(const Json& json) {
    requireObject(json, "bestBid");
    // The braced list follows the member order, and its elements are evaluated left to right, so a
    // bad seat is reported before any other field.
    return {readSeat(json), readString(json, "bid"), readBool(json, "akwins"),
            readInt(json, "points"), readInt(json, "round")};
}

Json BestBidMoment::toJson() const {
    return {{"seat", seat}, {"bid", bid}, {"akwins", akwins}, {"points", points}, {"round", round}};
}

StrongestCardMoment StrongestCardMoment::fromJson(const Json& json) {
    requireObject(json, "strongestCard");
    return {readSeat(json), readString(json, "card"), readInt(json, "units"),
            readString(json, "bid"), readInt(json, "round")};
}

Json StrongestCardMoment::toJson() const {
    return {{"seat", seat}, {"card", card}, {"units", units}, {"bid", bid}, {"round", round}};
}

StreakMoment StreakMoment::fromJson(const Json& json) {
    requireObject(json, "longestStreak");
    return {readSeat(json), readInt(json, "length"), readInt(json, "round")};
}

Json StreakMoment::toJson() const {
    return {{"seat", seat}, {"length", length}, {"round", round}};
}

// Missing top-level numbers read as 0, and a missing or null "seats" leaves four default
// performances numbered 0 to 3.
MatchInsights MatchInsights::fromJson(const Json& json) {
    requireObject(json, "insights");
    MatchInsights insights;
    insights.winnerTeam = readInt(json, "winnerTeam");
    insights.mvpSeat = readInt(json, "mvpSeat");
    insights.rounds = readInt(json, "rounds");
    const Json* seats = find(json, "seats");
    if (seats && !seats->is_array()) fail("seats", "an array");
    // Entries past the fourth are ignored. For example, a two-entry array fills indices 0 and 1
    // from JSON, and indices 2 and 3 get only their seat number.
    for (int i = 0; i < 4; ++i) {
        if (seats && static_cast<std::size_t>(i) < seats->size())
            insights.seats[i] = SeatPerformance::fromJson((*seats)[i]);
        else
            insights.seats[i].seat = i;
    }
    insights.bestBid = readMoment<BestBidMoment>(json, "bestBid");
    insights.strongestCard = readMoment<StrongestCardMoment>(json, "strongestCard");
    insights.longestStreak = readMoment<StreakMoment>(json, "longestStreak");
    return insights;
}

Json MatchInsights::toJson() const {
    Json json = Json::object();
    json["winnerTeam"] = winnerTeam;
    json["mvpSeat"] = mvpSeat;
    json["rounds"] = rounds;
    Json list = Json::array();
    for (const auto& seat : seats) list.push_back(seat.toJson());
    json["seats"] = std::move(list);
    // An absent moment is omitted rather than written as null; fromJson reads either form back as
    // nullopt.
    if (bestBid) json["bestBid"] = bestBid->toJson();
    if (strongestCard) json["strongestCard"] = strongestCard->toJson();
    if (longestStreak) json["longestStreak"] = longestStreak->toJson();
    return json;
}

}  // namespace vorlen
