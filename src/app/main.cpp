#include "HtmlHelp.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    HtmlHelp help;
    HelpViewer::Install(&help);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvane 5.0"));
    window.resize(1032, 747);
    window.show();
    const int result = app.exec();
    HelpViewer::Current().CloseAll();
    return result;
}
