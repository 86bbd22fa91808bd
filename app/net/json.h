#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <string_view>

namespace vorlen {

// The one JSON value type: objects keep their member order (bodies are written in the order
// listed, count maps are read in the order received), and 12 stays apart from 12.0.
using Json = nlohmann::ordered_json;

// How deeply objects and lists may nest in text we read; no reply or frame comes near it.
inline constexpr int kJsonMaxDepth = 64;

// Parses UTF-8 JSON text in time linear in its length. Integer literals beyond the 64-bit
// range are clamped to it, so they stay integers; a fraction beyond the double range becomes
// the largest double. Gives a discarded value (is_discarded()) when the text is not JSON or
// nests deeper than kJsonMaxDepth.
Json parseJson(std::string_view utf8);

// Compact JSON text in UTF-8; invalid UTF-8 inside strings is replaced, never thrown on.
QByteArray toJsonBytes(const Json& value);

inline QString toQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace vorlen
