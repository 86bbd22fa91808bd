// Our JSON reader against the library's: both accept the same texts (apart from what our
// limits change on purpose), and what we write we read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/net/json.h"

namespace {

// Texts where our reader differs from the library on purpose: nesting near the limit, and a
// NUL byte, where the library stops reading as if the text ended there.
bool readDifferently(std::string_view text) {
    int open = 0;
    for (const char c : text) open += c == '[' || c == '{';
    return open >= vorlen::kJsonMaxDepth || text.find('\0') != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vorlen::Json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Json ours = vorlen::parseJson(text);

    if (!ours.is_discarded()) {
        const QByteArray written = vorlen::toJsonBytes(ours);
        const Json again = vorlen::parseJson(
            std::string_view(written.constData(), static_cast<std::size_t>(written.size())));
        if (again != ours) std::abort();
    }

    if (readDifferently(text)) return 0;
    bool libraryAccepts = true;
    try {
        (void)Json::parse(text);
    } catch (const Json::out_of_range&) {
        return 0;  // a number beyond the double range: we clamp it, the library refuses it
    } catch (const Json::parse_error&) {
        libraryAccepts = false;
    }
    if (libraryAccepts == ours.is_discarded()) std::abort();
    return 0;
}
