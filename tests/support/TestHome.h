#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace orvane::test {

// A fresh, empty home for one test: HOME, the XDG configuration, data, cache and runtime folders
// and the documents folder all point into a new temporary folder, removed when the object goes.
// Everything that caches a path resolved from them is told to forget it (see OnReset).
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString Root() const { return dir_.path(); }
    QString Home() const;
    QString ConfigHome() const;  // XDG_CONFIG_HOME
    QString DataHome() const;    // XDG_DATA_HOME (application data)
    QString Documents() const;   // the documents folder

    // Code under test that caches a folder or an open database registers here to be reset
    // each time a TestHome is created or destroyed.
    static void OnReset(std::function<void()> reset);

private:
    QTemporaryDir dir_;
    QByteArray savedHome_, savedConfig_, savedData_, savedCache_, savedRuntime_;
};

} // namespace orvane::test
