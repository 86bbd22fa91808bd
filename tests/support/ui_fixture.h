#pragma once

#include "app/core/memory_preferences.h"
#include "app/settings/app_settings.h"
#include "app/sfx/sfx.h"
#include "app/theme/theme_manager.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "tests/support/fake_audio.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {

// A shown window frame with its scope (settings, theme, navigator, messenger) on virtual time,
// with animations instant.
class UiTest : public VirtualTimeTest {
protected:
    UiTest();
    ~UiTest() override;

    // Runs what is due now: coalesced syncs, zero-delay callbacks, posted deletions.
    void settle();

    Navigator& navigator() { return frame.navigator(); }
    Messenger& messenger() { return frame.messenger(); }

    MemoryPreferences preferences;
    FakeAudio audio;
    Sfx sfx{audio};
    ThemeManager themes{preferences};
    AppSettings settings{preferences, sfx};
    AppFrame frame{themes, settings};
};

// Whether the widget with the focus wears a keyboard ring.
bool focusRingShown();

}  // namespace vorlen::test
