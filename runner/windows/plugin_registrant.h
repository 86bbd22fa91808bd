#pragma once

#include <array>
#include <string_view>

#include "engine/engine_api.h"

namespace vorlen::runner {

// The native plugins, in the order they are registered.
inline constexpr std::array<std::string_view, 9> kNativePlugins = {
    "audio_player", "connectivity",  "file_selector", "cloud_auth",  "cloud_core",
    "webrtc",       "realtime_room", "permissions",   "url_launcher"};

void RegisterNativePlugins(VorlenEngine* engine);

}  // namespace vorlen::runner
