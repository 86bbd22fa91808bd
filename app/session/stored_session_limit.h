#pragma once

#include <QtGlobal>

namespace vorlen {

// How long start-up waits for the stored session before it goes on signed out: a keychain that
// is slow to start or waits to be unlocked must not hold the splash. A session read after the
// limit is still taken, unless someone signed in or out meanwhile; then it is dropped. A sign-in
// waits no longer for the keychain to store the token.
inline constexpr qint64 kStoredSessionLimitMs = 1500;

}  // namespace vorlen
