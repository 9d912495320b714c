#include "HtmlHelp.h"
#include "OrvaneApplication.h"
#include "cData.h"
#include "mFreecell.h"
#include "mRegistry.h"

#include <QMainWindow>
#include <memory>

int main(int argc, char** argv) {
    OrvaneApplication app(argc, argv);
    HtmlHelp help;
    HelpViewer::Install(&help);

    auto data = std::make_unique<cData>();
    gData = data.get();

    QMainWindow window;
    OrvaneApplication::Guarded([&] {
        mFreecell::InitCatalogue();
        mRegistry::InitRegistry();
        // The data folders are made now, so the first game saved finds them in place.
        gData->FavFolder();
        gData->SchemeFolder();
        gData->PendingFolder();
        gData->AutoSaveFolder();
        gData->UnFinFile();
    });
    // Until the board window is in, an empty main window stands in for it.
    window.setWindowTitle(gData->ProdName());
    window.resize(1032, 747);
    window.show();
    const int result = app.exec();
    HelpViewer::Current().CloseAll();
    gData = nullptr;
    return result;
}
