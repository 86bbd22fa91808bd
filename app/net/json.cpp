#include "app/net/json.h"

#include <cstdint>
#include <limits>

namespace vorlen {
namespace {

// The library's tree builder, except that an integer literal too long for 64 bits (which the
// library would turn into a double) becomes the nearest 64-bit integer.
class ClampingBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    explicit ClampingBuilder(Json& root) : Base(root, false) {}

    bool number_float(Json::number_float_t value, const Json::string_t& literal) {
        if (literal.find_first_of(".eE") != Json::string_t::npos) {
            return Base::number_float(value, literal);
        }
        if (literal.starts_with('-')) {
            return Base::number_integer(std::numeric_limits<std::int64_t>::min());
        }
        return Base::number_unsigned(std::numeric_limits<std::uint64_t>::max());
    }
};

}  // namespace

Json parseJson(std::string_view utf8) {
    Json root;
    ClampingBuilder builder(root);
    const bool ok = Json::sax_parse(utf8.begin(), utf8.end(), &builder);
    if (!ok || builder.is_errored()) return Json(Json::value_t::discarded);
    return root;
}

QByteArray toJsonBytes(const Json& value) {
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vorlen
