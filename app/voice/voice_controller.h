#pragma once

#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

#include "app/core/observable.h"

namespace vorlen {

// The table's voice modes; this platform only has `off`.
enum class VoiceMode { off };

// The voice state of one seat, shown by its microphone button.
enum class SeatVoice { off, connecting, live, failed };

// "VoiceMode.off"; "SeatVoice.off", "SeatVoice.connecting", ...
QString debugText(VoiceMode mode);
QString debugText(SeatVoice voice);

class VoiceConnection;  // a platform's voice link; none exists here

// The voice state of one table page. This platform has no voice chat: no connection is ever
// made, the mode stays off, nobody is muted and it never notifies.
class VoiceController final : public Observable {
    Q_OBJECT
public:
    using Observable::Observable;

    VoiceMode mode() const { return _mode; }
    const QSet<QString>& muted() const { return _muted; }
    bool isMuted(const QString& playerId) const { return _muted.contains(playerId); }
    // Every seat's microphone shows this state here.
    static SeatVoice seatVoice() { return SeatVoice::off; }

    // Drops the connections without waiting, then stops notifying.
    void dispose();

private:
    QCoro::Task<> _teardown();

    std::shared_ptr<VoiceConnection> _tableLink;
    std::shared_ptr<VoiceConnection> _teamLink;
    VoiceMode _mode = VoiceMode::off;
    QSet<QString> _muted;
};

}  // namespace vorlen
