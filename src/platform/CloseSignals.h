#pragma once

#include <functional>

// The signals by which the desktop ends a program: SIGTERM (a logout, a shutdown, `kill`),
// SIGHUP (the terminal it was started from closed) and SIGINT (Ctrl+C in that terminal). The
// handler does nothing but write the signal's number into a pipe; a socket notifier on the
// other end hands it to the event loop, where the program closes as its window's close does.
//
// The first signal puts every caught signal back to the action it had at the start (its
// default) before the program acts on it, so a second one, while that close still runs, ends
// the process at once.
class CloseSignals {
public:
    // Catches SIGTERM, and SIGHUP and SIGINT unless this process was started with them ignored
    // (`nohup`, a background job of a shell without job control): those stay ignored. `onSignal`
    // runs from the event loop for the first signal only. Needs the application object; a
    // second call changes only what runs.
    static bool Install(std::function<void(int signal)> onSignal);
    // Whether `signal` is caught now (not left ignored, and not back to its default).
    static bool Caught(int signal);
    // Every caught signal back to the action it had before Install.
    static void Release();
};
