#pragma once

namespace vorlen {

// The start's slow system lookups, made on one thread of their own while the UI thread starts
// Qt and builds the first screen.
namespace StartAhead {
// Called before the application object exists: reads the system's font configuration, which
// registering the program's fonts needs first (a few ms on the UI thread otherwise).
void begin();
// Called once the application object exists: then connects to the session bus. Qt's
// accessibility bridge connects when the first window shows and waits for the bus there,
// longer still where there is none and libdbus tries to launch one.
void withApplication();
}  // namespace StartAhead

}  // namespace vorlen
