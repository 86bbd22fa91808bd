#pragma once

namespace vorlen {

// Sets up the C heap for a program that shows the table: called first thing in main().
void configureHeap();

// Gives the pages the heap holds free back to the system, on a worker thread. Called when a
// stretch of play is over (a deal), whose pictures left holes between the ones still in use.
void releaseFreeHeap();

}  // namespace vorlen
