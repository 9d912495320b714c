#pragma once

#include "RegistryHive.h"
#include "TestData.h"
#include "cGamePlay.h"
#include "mRegistry.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace orvane::test {

// A second running copy of the program on the same home, in a process of its own: this test
// program started again with "--other-copy". It takes one command a line and answers each
// with one line:
//   set <section> <name> <number> [<section> <name> <number> ...]
//       each value written as the program writes a setting, one commit each, at once after
//       one another; "ok", or "failed" when a write was refused
//   text <section> <name> [<text>]
//       the text value (empty when none is given) written as the program writes a setting:
//       "ok" or "failed"
//   lock     holds the store's write lock in a transaction of its own: "locked"
//   unlock   gives it back: "unlocked"
//   draw <seconds since midnight>
//       the random game number the copy draws at that time: the number
//   quit
// While it waits for an answer, this copy's event loop runs.
class OtherCopy {
public:
    OtherCopy() {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--other-copy")});
        process_.waitForStarted(30000);
    }
    ~OtherCopy() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("quit\n");
        if (!process_.waitForFinished(30000)) process_.kill();
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    qint64 Pid() const { return process_.processId(); }

    QString Run(const QString& command) {
        process_.write(command.toUtf8() + '\n');
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(60000);
        while (!process_.canReadLine() && limit.isActive() && process_.state() == QProcess::Running)
            loop.exec();
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    // The copy's side: runs the commands until "quit". Called by the test program's main.
    static int Serve(int argc, char** argv) {
        QApplication app(argc, argv);
        TestData data;
        QTextStream in(stdin);
        const QString lock = QStringLiteral("other-copy-lock");
        const auto answer = [](const QString& text) {
            std::printf("%s\n", qPrintable(text));
            std::fflush(stdout);
        };
        for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString command = words.value(0);
            if (command == QLatin1String("quit")) break;
            if (command == QLatin1String("set")) {
                bool ok = true;
                for (int i = 1; i + 2 < words.size(); i += 3)
                    ok = mRegistry::SaveNumber(words[i], words[i + 1],
                                               qint16(words[i + 2].toInt())) &&
                         ok;
                answer(ok ? QStringLiteral("ok") : QStringLiteral("failed"));
            } else if (command == QLatin1String("lock")) {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lock);
                db.setDatabaseName(RegistryHive::DefaultFile());
                const bool ok = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
                answer(ok ? QStringLiteral("locked") : QStringLiteral("failed"));
            } else if (command == QLatin1String("text") && words.size() >= 3) {
                const QString text = line.section(QLatin1Char(' '), 3);
                answer(mRegistry::SaveString(words[1], words[2], text) ? QStringLiteral("ok")
                                                                       : QStringLiteral("failed"));
            } else if (command == QLatin1String("unlock")) {
                {
                    QSqlDatabase db = QSqlDatabase::database(lock, false);
                    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                    db.close();
                }
                QSqlDatabase::removeDatabase(lock);
                answer(QStringLiteral("unlocked"));
            } else if (command == QLatin1String("draw")) {
                answer(QString::number(cGamePlay::RandomGameNo(words.value(1).toDouble())));
            } else {
                answer(QStringLiteral("unknown"));
            }
        }
        RegistryHive::UseFile();
        return 0;
    }

private:
    QProcess process_;
};

} // namespace orvane::test

// Like ORVANE_TEST_MAIN, and the same program serves as the other copy.
#define ORVANE_TEST_MAIN_WITH_OTHER_COPY(TestObject)                                               \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        if (argc == 2 && qstrcmp(argv[1], "--other-copy") == 0)                                    \
            return orvane::test::OtherCopy::Serve(argc, argv);                                     \
        auto home = std::make_unique<orvane::test::TestHome>();                                    \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
