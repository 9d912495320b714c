#pragma once

// The side of a copy of the test program that its parent started (CopyProcess): it says each box
// of the program on its standard output as the box opens, and runs the commands its parent
// writes on its standard input, one a line, from its event loop.
#include "Prompter.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace orvane::test {

// One line on the standard output, at once, for the parent that reads it.
inline void Say(const QString& text) {
    std::printf("%s\n", qPrintable(QString(text).replace('\n', ' ')));
    std::fflush(stdout);
}

// The program's own boxes, each said ("box: <text>") as it opens; it then stays open, modal,
// until the parent has the copy press its OK.
class SayingPrompter : public QtPrompter {
public:
    void Message(const QString& text, Icon icon, const QString& caption) override {
        Say(QStringLiteral("box: ") + text);
        QtPrompter::Message(text, icon, caption);
    }
    bool AskYesNo(const QString& text, const QString& caption) override {
        Say(QStringLiteral("box: ") + text);
        return QtPrompter::AskYesNo(text, caption);
    }
};

// Runs `run` for each line the parent writes, from the event loop (not from inside the reader:
// a box a command opens runs a loop of its own, where the next command, its "ok", must still
// arrive). The copy ends when its input does.
inline void ReadCommands(std::function<void(const QString& command)> run) {
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read);
    auto* pending = new QByteArray;
    QObject::connect(input, &QSocketNotifier::activated, [input, pending, run] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input->setEnabled(false);
            ::_exit(0);
        }
        pending->append(buffer, qsizetype(n));
        for (qsizetype end; (end = pending->indexOf('\n')) >= 0;) {
            const QString command = QString::fromUtf8(pending->left(end));
            pending->remove(0, end + 1);
            QTimer::singleShot(0, [run, command] { run(command); });
        }
    });
}

} // namespace orvane::test
