#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace orvane::test {

// A file's bytes; empty when it can't be read.
inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `bytes` as the whole of the file at `path`, whose folder must exist; the path, for chaining.
// A fixture that could not be written shows in the test that reads it.
inline QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

// Something that is no regular file, put at `path` (whose folder must exist): "fifo" a named
// pipe, "zero" a link to /dev/zero, "folder" a folder, "dangling" a link to nothing. False when
// it could not be made.
inline bool PutOddThing(const QString& kind, const QString& path) {
    if (kind == QLatin1String("fifo"))
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("zero")) return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("folder")) return QDir().mkpath(path);
    if (kind == QLatin1String("dangling"))
        return QFile::link(path + QStringLiteral(".gone/x"), path);
    return false;
}

} // namespace orvane::test
