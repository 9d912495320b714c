#include "TestHome.h"

#include "RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <vector>

namespace orvane::test {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
void RunResets() {
    for (auto& r : Resets()) r();
}

// Each home has its own settings: the shared hive is closed and found again under the new
// configuration folder at its next use.
const bool gHiveResets = (TestHome::OnReset([] { RegistryHive::UseFile(); }), true);
} // namespace

TestHome::TestHome()
    : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME")),
      savedData_(qgetenv("XDG_DATA_HOME")), savedCache_(qgetenv("XDG_CACHE_HOME")) {
    QDir root(dir_.path());
    root.mkpath("home/.config");
    root.mkpath("home/.local/share");
    root.mkpath("home/.cache");
    root.mkpath("home/Documents");
    // Documents comes from user-dirs.dirs, so a desktop's own setting can't leak in.
    QFile dirs(ConfigHome() + "/user-dirs.dirs");
    if (dirs.open(QIODevice::WriteOnly)) dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    dirs.close();
    qputenv("HOME", Home().toUtf8());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    qputenv("XDG_DATA_HOME", DataHome().toUtf8());
    qputenv("XDG_CACHE_HOME", (Home() + "/.cache").toUtf8());
    RunResets();
}

TestHome::~TestHome() {
    qputenv("HOME", savedHome_);
    qputenv("XDG_CONFIG_HOME", savedConfig_);
    qputenv("XDG_DATA_HOME", savedData_);
    qputenv("XDG_CACHE_HOME", savedCache_);
    RunResets();
}

QString TestHome::Home() const {
    return dir_.path() + "/home";
}
QString TestHome::ConfigHome() const {
    return Home() + "/.config";
}
QString TestHome::DataHome() const {
    return Home() + "/.local/share";
}
QString TestHome::Documents() const {
    return Home() + "/Documents";
}

void TestHome::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

} // namespace orvane::test
