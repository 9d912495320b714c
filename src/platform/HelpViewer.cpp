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

void HelpViewer::Install(HelpViewer* viewer) { gInstalled = viewer; }
