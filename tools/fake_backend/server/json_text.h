#pragma once

#include <QString>

#include <string>

#include "app/net/json.h"

namespace vorlen::server {

// A text as the JSON replies carry it.
inline std::string str(const QString& text) {
    return text.toStdString();
}

// A string field of a request body; empty when it is missing or not a string.
inline std::string field(const Json& body, const char* name) {
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace vorlen::server
