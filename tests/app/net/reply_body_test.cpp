/*
 * Checks that replyObject turns a reply body and its Content-Type into a JSON object. The declared
 * charset picks the decoding, and UTF-8 is used when the charset is absent or unknown. Any body
 * that is not a well-formed JSON object becomes an empty object instead of an error.
 */
#include <QStringEncoder>

#include <gtest/gtest.h>

#include "app/net/reply_body.h"

namespace vorlen {
namespace {

const QString kArabic = QString::fromUtf8("مرحبا بك");

// Builds bodies in encodings other than UTF-8, such as the UTF-16LE case whose content type
// declares it.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

TEST(ReplyBody, ReadsTheBodyInTheCharsetOfItsContentType) {
    const QString json = "{\"name\": \"" + kArabic + "\", \"fr\": \"é\"}";
    const struct {
        const char* contentType;
        QByteArray body;
    } cases[] = {
        {"application/json", json.toUtf8()},
        {"application/json; charset=utf-8", json.toUtf8()},
        {"text/plain; charset=\"UTF-8\"", json.toUtf8()},
        // No charset, or one we cannot read: JSON is UTF-8, Latin-1 would garble every Arabic text.
        {"", json.toUtf8()},
        {"text/plain", json.toUtf8()},
        {"text/plain; charset=x-unknown", json.toUtf8()},
        {"application/json; charset=utf-16le", encoded(QStringConverter::Utf16LE, json)},
    };
    // Each case must give back the same Arabic name, so a body read in the wrong charset shows up
    // as a mismatch.
    for (const auto& c : cases) {
        const Json reply = replyObject(c.body, c.contentType);
        EXPECT_EQ(QString::fromStdString(reply.value("name", "")), kArabic) << c.contentType;
    }
    // The byte \xe9 is é only in Latin-1 and is invalid on its own in UTF-8, so getting "été" back
    // shows that the ISO-8859-1 charset was honoured.
    const Json latin = replyObject("{\"fr\": \"\xe9t\xe9\"}", "text/html; charset=ISO-8859-1");
    EXPECT_EQ(QString::fromStdString(latin.value("fr", "")), QString::fromUtf8("été"));
}

TEST(ReplyBody, AnythingButAJsonObjectIsAnEmptyObject) {
    // The bodies cover empty text, an HTML page, an array, a bare string, a bare number, truncated
    // JSON and invalid UTF-8 inside a string.
    for (const char* body : {"", "<html><body>Oops</body></html>", "[1, 2]", "\"text\"", "12",
                             "{\"a\": ", "{\"bad\": \"\xff\"}"}) {
        const Json reply = replyObject(body, "application/json");
        EXPECT_TRUE(reply.is_object() && reply.empty()) << body;
    }
}

}  // namespace
}  // namespace vorlen
