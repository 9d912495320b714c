#pragma once

// Another copy of the test program, a real second process on the same home: started with
// "--copy" and spoken to line by line on its standard input and output.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvane::test {

class CopyProcess {
public:
    CopyProcess() : CopyProcess(QProcessEnvironment::systemEnvironment()) {}
    // A copy started with an environment of its own (a kill point, say: KillPoint::Env);
    // `inChild` runs in the new process before the program (the signals a terminal leaves it).
    explicit CopyProcess(const QProcessEnvironment& env,
                         const QStringList& arguments = {QStringLiteral("--copy")},
                         const std::function<void()>& inChild = {}) {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.setProcessEnvironment(env);
        if (inChild) p_.setChildProcessModifier(inChild);
        p_.start(QCoreApplication::applicationFilePath(), arguments);
        started_ = p_.waitForStarted(30000);
    }
    // True when the copy died by a signal (killed), once it has ended.
    bool Crashed() const {
        return p_.state() == QProcess::NotRunning && p_.exitStatus() == QProcess::CrashExit;
    }
    qint64 Pid() const { return p_.processId(); }
    // How the copy ended, once it has.
    QProcess::ExitStatus ExitStatus() const { return p_.exitStatus(); }
    int ExitCode() const { return p_.exitCode(); }
    // A copy the test leaves running is killed, so none outlives its test.
    ~CopyProcess() { Kill(); }
    CopyProcess(const CopyProcess&) = delete;
    CopyProcess& operator=(const CopyProcess&) = delete;

    bool Started() const { return started_; }
    void Send(const QString& command) {
        p_.write((command + "\n").toUtf8());
        p_.waitForBytesWritten(30000);
    }
    // The next line the copy says; "no answer" when it says none within `ms`.
    QString ReadLine(int ms) {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(ms)) return QStringLiteral("no answer");
        return QString::fromUtf8(p_.readLine()).trimmed();
    }
    void Kill() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.kill();
        p_.waitForFinished(30000);
    }
    // True once the copy has ended, waiting up to `ms` for it.
    bool Finished(int ms = 60000) {
        return p_.state() == QProcess::NotRunning || p_.waitForFinished(ms);
    }

private:
    QProcess p_;
    bool started_ = false;
};

} // namespace orvane::test
