#pragma once

// With ORVANE_STARTUP_TRACE set, the program writes "<what> <milliseconds since the epoch>" to
// stderr the first time each start-up milestone is reached, for the start-up measurement
// (bench/startup.sh). Without it, nothing is written.
namespace StartupTrace {
void Mark(const char* what);
}
