#pragma once

namespace vorlen {

// Whether a keychain service can answer on this machine, found out without starting one: on
// Linux a session bus must exist and a Secret Service or KWallet name must be registered or
// startable on it. Asking the keychain library instead costs seconds on a machine without one,
// while it waits for a bus to start and for each backend in turn. Elsewhere always true.
bool keychainServiceReachable();

}  // namespace vorlen
