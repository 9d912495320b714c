#include "TestHome.h"

#include "RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QSettings>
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

// Qt's own settings (a file dialog's, at its close) go to the configuration folder of the home
// in use: Qt looks that folder up once per process, and would write into a home already gone.
void PointQtSettingsAt(const QByteArray& configHome, const QByteArray& home) {
    const QString folder = !configHome.isEmpty() ? QString::fromLocal8Bit(configHome)
                                                 : QString::fromLocal8Bit(home) + "/.config";
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}
} // namespace

TestHome::TestHome()
    : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME")),
      savedData_(qgetenv("XDG_DATA_HOME")), savedCache_(qgetenv("XDG_CACHE_HOME")),
      savedRuntime_(qgetenv("XDG_RUNTIME_DIR")) {
    QDir root(dir_.path());
    root.mkpath("home/.config");
    root.mkpath("home/.local/share");
    root.mkpath("home/.cache");
    root.mkpath("home/Documents");
    // The session's runtime folder, which the sound system's client and Qt look for: without
    // one, each test program would leave a folder of its own in /tmp.
    root.mkpath("run");
    QFile::setPermissions(root.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Documents comes from user-dirs.dirs, so a desktop's own setting can't leak in.
    QFile dirs(ConfigHome() + "/user-dirs.dirs");
    if (dirs.open(QIODevice::WriteOnly)) dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    dirs.close();
    qputenv("HOME", Home().toUtf8());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    qputenv("XDG_DATA_HOME", DataHome().toUtf8());
    qputenv("XDG_CACHE_HOME", (Home() + "/.cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path() + "/run"));
    PointQtSettingsAt(ConfigHome().toUtf8(), {});
    RunResets();
}

TestHome::~TestHome() {
    qputenv("HOME", savedHome_);
    qputenv("XDG_CONFIG_HOME", savedConfig_);
    qputenv("XDG_DATA_HOME", savedData_);
    qputenv("XDG_CACHE_HOME", savedCache_);
    if (savedRuntime_.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
    PointQtSettingsAt(savedConfig_, savedHome_);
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
