// A socket frame through the strict table-event reading: an unreadable frame may only fail
// with DecodeError, which the client drops.
#include <cstdint>
#include <string_view>

#include "app/net/live/table_event.h"
#include "app/net/reply_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vorlen::Json frame =
        vorlen::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!frame.is_object()) return 0;
    try {
        (void)vorlen::parseTableEvent(frame);
    } catch (const vorlen::decode::DecodeError&) {
    }
    return 0;
}
