/*
 * Holds the process-wide help viewer: a do-nothing viewer stands in until Install sets one, and
 * the topic file names are built here.
 */
#include "HelpViewer.h"

namespace {
class NoHelp : public HelpViewer {
public:
    void ShowContext(const QString&, const QString&, int) override {}
    void ShowContents(const QString&) override {}
    void CloseAll() override {}
};
HelpViewer* gInstalled = nullptr;
} // namespace

HelpViewer& HelpViewer::Current() {
    static NoHelp none;
    return gInstalled ? *gInstalled : none;
}

void HelpViewer::Install(HelpViewer* viewer) {
    gInstalled = viewer;
}

QString HelpViewer::TopicFileName(int context) {
    // The number is padded to two digits: 5 gives "game05.html" and 123 gives "game123.html".
    return QStringLiteral("game%1.html").arg(context, 2, 10, QLatin1Char('0'));
}

QString HelpViewer::ContentsFileName() {
    return QStringLiteral("contents.html");
}
