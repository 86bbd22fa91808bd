/*
 * Debug names for the voice enums, and the teardown of a controller that never connects.
 */
#include "app/voice/voice_controller.h"

#include "app/core/spawn.h"

namespace vorlen {

// VoiceMode has only off, so the argument is never read.
QString debugText(VoiceMode) {
    return QStringLiteral("VoiceMode.off");
}

QString debugText(SeatVoice voice) {
    switch (voice) {
        case SeatVoice::off:
            return QStringLiteral("SeatVoice.off");
        case SeatVoice::connecting:
            return QStringLiteral("SeatVoice.connecting");
        case SeatVoice::live:
            return QStringLiteral("SeatVoice.live");
        case SeatVoice::failed:
            return QStringLiteral("SeatVoice.failed");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

void VoiceController::dispose() {
    // The teardown coroutine is spawned rather than awaited, and observers are dropped right
    // after.
    spawn(_teardown(), "voice teardown");
    Observable::dispose();
}

QCoro::Task<> VoiceController::_teardown() {
    _tableLink.reset();
    _teamLink.reset();
    co_return;
}

}  // namespace vorlen
