// A reply body through the reply-object reading and every decoding kind, on every member and
// on every element of every list: only DecodeError may come out.
#include <cstdint>
#include <string_view>

#include "app/net/reply_body.h"
#include "app/net/reply_decoding.h"

namespace {

using namespace vorlen;
using namespace vorlen::decode;

// Tries every reader on one key of the object; only DecodeError is caught, so any other exception
// escapes to the fuzzer.
void readEveryKind(const Json& object, std::string_view key) {
    const auto attempt = [](auto read) {
        try {
            read();
        } catch (const DecodeError&) {
        }
    };
    attempt([&] { text(object, key); });
    attempt([&] { number(object, key); });
    attempt([&] { wholeNumber(object, key); });
    attempt([&] { fraction(object, key); });
    attempt([&] { flag(object, key); });
    attempt([&] { optionalText(object, key); });
    attempt([&] { optionalNumber(object, key); });
    attempt([&] { lenientInstant(object, key); });
    attempt([&] { requiredInstant(object, key); });
    attempt([&] { countMap(object, key); });
    attempt([&] { optionalRecord(object, key); });
    attempt([&] { record(object, key); });
    // The validation is run once for each kind, so one member is checked against all six
    // expectations.
    for (const JsonKind kind : {JsonKind::Text, JsonKind::Number, JsonKind::WholeNumber,
                                JsonKind::Flag, JsonKind::Object, JsonKind::List}) {
        attempt([&] { validateOnly(object, key, kind); });
    }
    // The callback recurses into every member of every list element, so nested records inside
    // lists get the same treatment; the depth of recursion follows the nesting of the body.
    attempt([&] {
        recordList(object, key, [](const Json& element, qsizetype index) {
            for (const auto& member : element.items()) readEveryKind(element, member.key());
            return index;
        });
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no first byte to pick a content type from, so it is skipped.
    if (size == 0) return 0;
    // The first byte picks the content type the body arrives with.
    static const char* const contentTypes[] = {"application/json", "",
                                               "text/html; charset=ISO-8859-1",
                                               "application/json; charset=utf-16le"};
    // The byte is taken modulo the four entries; for example a first byte of 7 gives 3, the UTF-16
    // JSON type.
    const QByteArray contentType(contentTypes[data[0] % 4]);
    // The body is every byte after the first.
    const QByteArray body(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const Json reply = replyObject(body, contentType);
    try {
        // The one-argument countMap is tried on the reply as a whole.
        countMap(reply);
    } catch (const DecodeError&) {
    }
    for (const auto& member : reply.items()) readEveryKind(reply, member.key());
    // A key the body usually lacks, so each reader also takes its missing-key path; if the body
    // does have it, it is simply read again.
    readEveryKind(reply, "absent");
    return 0;
}
