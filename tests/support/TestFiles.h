#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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

} // namespace orvane::test
