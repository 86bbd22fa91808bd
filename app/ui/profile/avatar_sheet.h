#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace vorlen {

class Navigator;

// The sheet of what to do with the avatar: "gallery", "camera", or "delete" (offered only
// when `canRemove`); nothing when closed without a choice.
QCoro::Task<std::optional<QString>> pickAvatarAction(Navigator& navigator, bool canRemove);

}  // namespace vorlen
