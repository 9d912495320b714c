#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvane 5.0"));
    window.resize(1032, 747);
    window.show();
    return app.exec();
}
