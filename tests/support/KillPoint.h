#pragma once

// Kills at every step of a change: a copy of the test program started with the kill-point
// preload (tests/support/killpoint) counts the calls that change files under the folders it is
// given, logs each one, and dies by SIGKILL just before the call numbered `at`. A sweep runs the
// step once with `at` = 0 to learn its calls (Calls), then once for each of them.
#include <QFile>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <utility>

namespace orvane::test::KillPoint {

// One counted call, as the log holds it.
struct Call {
    long Number = 0;
    qint64 Pid = 0;
    bool Killed = false; // the process died just before it
    QString Name;        // "openat", "rename", "pwrite", "fsync", "lock", ...
    QString Path;
};

inline QString Library() {
    return QStringLiteral(ORVANE_KILLPOINT_LIB);
}

// `base` with the preload added: the calls on files under `under` (folders, ':' between them)
// are counted and logged to `log`; the process dies before call `at` (0: never). With `from`,
// only the calls after the first one on that file count (it is logged as number 0). The
// sanitizers' runtime is told not to insist on coming first, which the preload now does.
inline QProcessEnvironment Env(QProcessEnvironment base, const QString& under, const QString& log,
                               long at, const QString& from = QString()) {
    const QString preload = base.value(QStringLiteral("LD_PRELOAD"));
    base.insert(QStringLiteral("LD_PRELOAD"),
                preload.isEmpty() ? Library() : Library() + QLatin1Char(':') + preload);
    QString asan = base.value(QStringLiteral("ASAN_OPTIONS"));
    asan += (asan.isEmpty() ? QString() : QStringLiteral(":")) +
            QStringLiteral("verify_asan_link_order=0");
    base.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    base.insert(QStringLiteral("ORVANE_KILL_UNDER"), under);
    base.insert(QStringLiteral("ORVANE_KILL_LOG"), log);
    base.insert(QStringLiteral("ORVANE_KILL_AT"), QString::number(at));
    if (!from.isEmpty()) base.insert(QStringLiteral("ORVANE_KILL_FROM"), from);
    return base;
}

// `base` with the preload added and `variable` set to `ending`; nothing is counted.
inline QProcessEnvironment Refusing(QProcessEnvironment base, const QString& variable,
                                    const QString& ending) {
    base = Env(base, QString(), QString(), 0);
    base.remove(QStringLiteral("ORVANE_KILL_UNDER"));
    base.remove(QStringLiteral("ORVANE_KILL_LOG"));
    base.insert(variable, ending);
    return base;
}

// `base` with the preload added so that every lock asked for on a file whose name ends in
// `ending` fails with ENOLCK, as on a file system that keeps no locks; nothing is counted.
inline QProcessEnvironment NoLocks(QProcessEnvironment base, const QString& ending) {
    return Refusing(std::move(base), QStringLiteral("ORVANE_NO_LOCKS"), ending);
}

// The same, so that removing a file whose name ends in `ending` fails with EACCES, as where
// another program keeps the file.
inline QProcessEnvironment NoRemoval(QProcessEnvironment base, const QString& ending) {
    return Refusing(std::move(base), QStringLiteral("ORVANE_NO_REMOVE"), ending);
}

// `env` (made by Env) with every hard link refused, as on a file system that has none.
inline QProcessEnvironment NoLinks(QProcessEnvironment env) {
    env.insert(QStringLiteral("ORVANE_NO_LINKS"), QStringLiteral("1"));
    return env;
}

// The calls the log holds, in order ("<n> <pid> [KILL ]<call> <path>" a line).
inline QList<Call> Calls(const QString& log) {
    QList<Call> calls;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return calls;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() < 3) continue;
        Call c;
        c.Number = parts.takeFirst().toLong();
        c.Pid = parts.takeFirst().toLongLong();
        if (parts.first() == QLatin1String("KILL")) {
            c.Killed = true;
            parts.removeFirst();
        }
        if (parts.isEmpty()) continue;
        c.Name = parts.takeFirst();
        c.Path = parts.join(QLatin1Char(' '));
        calls.append(c);
    }
    return calls;
}

} // namespace orvane::test::KillPoint
