/*
 * Turns a reply body into a JSON object: finds the charset, converts other encodings to UTF-8 and
 * parses, giving an empty object on any failure.
 */
#include "app/net/reply_body.h"

#include <QList>
#include <QStringDecoder>

#include <optional>

namespace vorlen {
namespace {

// The encoding named by "charset=" in a content type, when Qt can read it.
std::optional<QStringConverter::Encoding> namedEncoding(const QByteArray& contentType) {
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray param = part.trimmed();
        // Only the first charset parameter counts, matched case-insensitively; its value follows
        // the eight characters of "charset=".
        if (!param.toLower().startsWith("charset=")) continue;
        QByteArray name = param.mid(8).trimmed();
        // A quoted name, such as "ISO-8859-1" with its quotes, is unquoted before lookup.
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) {
            name = name.mid(1, name.size() - 2);
        }
        const auto encoding = QStringConverter::encodingForName(name.constData());
        // Qt's System encoding is refused like an unknown name, so both leave the caller's UTF-8
        // default.
        if (encoding && *encoding != QStringConverter::System) return encoding;
        return std::nullopt;
    }
    return std::nullopt;
}

Json parseObject(std::string_view utf8) {
    Json value = parseJson(utf8);
    if (!value.is_object()) return Json::object();
    return value;
}

}  // namespace

Json replyObject(const QByteArray& body, const QByteArray& contentType) {
    const auto encoding = namedEncoding(contentType).value_or(QStringConverter::Utf8);
    if (encoding == QStringConverter::Utf8) {
        // The parser checks the UTF-8 itself: invalid bytes are a failed read.
        return parseObject(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    }
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(body);
    // Undecodable bytes make the whole reply an empty object, not text with replacement
    // characters.
    if (decoder.hasError()) return Json::object();
    const QByteArray utf8 = text.toUtf8();
    return parseObject(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace vorlen
