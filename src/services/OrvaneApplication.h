#pragma once

#include <QApplication>

class RegistryError;

// The program's application object. It is the one place where a failed settings write is
// caught: whatever event handler the write came from, the player sees the error's description
// in a message box and the program goes on.
class OrvaneApplication : public QApplication {
public:
    OrvaneApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs a piece of work outside the event loop (start-up) under the same guard.
    template <typename Work> static void Guarded(Work&& work);

    static void Report(const RegistryError& error);
};

#include "RegistryError.h"

template <typename Work> void OrvaneApplication::Guarded(Work&& work) {
    try {
        work();
    } catch (const RegistryError& error) {
        Report(error);
    }
}
