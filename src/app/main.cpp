#include "OrvaneApplication.h"
#include "m_Main.h"

int main(int argc, char** argv) {
    OrvaneApplication app(argc, argv);
    // The program runs while any window is loaded; Main returns once the splash is shown.
    OrvaneApplication::Guarded([] { m_Main::Main(); });
    return app.exec();
}
