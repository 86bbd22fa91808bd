#pragma once

#include "app/core/memory_preferences.h"
#include "app/settings/app_settings.h"
#include "app/sfx/sfx.h"
#include "app/sfx/silent_audio.h"
#include "app/theme/theme_manager.h"

namespace vorlen {

// The shell's shared objects on in-memory settings and without sound, for tools and benchmarks
// that host screens in an AppFrame of their own.
struct StandaloneShell {
    MemoryPreferences preferences;
    SilentAudio audio;
    Sfx sfx{audio};
    ThemeManager themes{preferences};
    AppSettings settings{preferences, sfx};
};

}  // namespace vorlen
