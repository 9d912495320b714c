/*
 * Every delivered event runs under Guarded, so a RegistryError thrown by any handler becomes a
 * critical message box and the event counts as unhandled.
 */
#include "OrvaneApplication.h"

#include "Prompter.h"

OrvaneApplication::OrvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OrvaneApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void OrvaneApplication::Report(const RegistryError& error) {
    Prompter::Current().Message(error.Description(), Prompter::Icon::Critical);
}
