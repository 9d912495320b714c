// Writes the program's icon, drawn by the program's own code, as the PNG files of a desktop's
// icon theme: <folder>/hicolor/<n>x<n>/apps/orvane.png for every size the icon comes in.

#include "AppIcon.h"

#include <QDir>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: appicon <icons folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : AppIcon::Sizes) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = dir + QStringLiteral("/orvane.png");
        if (!QDir().mkpath(dir) || !AppIcon::Image(size).save(file, "PNG")) {
            std::fprintf(stderr, "appicon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
