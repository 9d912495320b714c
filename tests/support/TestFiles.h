#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What a data file can be instead of the file a reader expects: the rows of a reader test.
enum class Attack { Fifo, DevZeroLink, OverSize, Sparse, CutOff };

// The rows for a `_data()` table with an "attack" column of type int.
inline void AddAttackRows() {
    QTest::newRow("named pipe") << int(Attack::Fifo);
    QTest::newRow("link to /dev/zero") << int(Attack::DevZeroLink);
    QTest::newRow("over the size limit") << int(Attack::OverSize);
    QTest::newRow("a terabyte with nothing in it") << int(Attack::Sparse);
    QTest::newRow("cut off") << int(Attack::CutOff);
}

// Puts the attack at `path` (replacing what is there): a named pipe nobody writes to, a link
// to /dev/zero, `whole` repeated to one byte over `limit`, a sparse file of a terabyte (which
// takes no room on the disk, but whose size a reader may trust), or the first `cut` bytes of
// `whole`.
inline bool MakeAttack(Attack a, const QString& path, const QByteArray& whole, qint64 limit,
                       qsizetype cut) {
    QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    switch (a) {
    case Attack::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Attack::DevZeroLink:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case Attack::OverSize: {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        QByteArray chunk = whole;
        while (chunk.size() < 1 << 20) chunk += whole;
        for (qint64 left = limit + 1; left > 0; left -= chunk.size())
            if (f.write(chunk.left(qsizetype(std::min<qint64>(left, chunk.size())))) < 0)
                return false;
        return true;
    }
    case Attack::Sparse: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 40);
    }
    case Attack::CutOff:
        WriteFile(path, whole.left(cut));
        return QFile::exists(path);
    }
    return false;
}

// While it lives, nothing can be created in or removed from `folder`: it is made read-only,
// and a test run as root (who writes anywhere) checks files as an ordinary user would. Files
// that are open already stay usable, as the settings store's are.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder) : path_(QFile::encodeName(folder)) {
        ::chmod(path_.constData(), 0555);
        if (::geteuid() == 0) ::setfsuid(65534);
    }
    ~UnwritableFolder() {
        if (::geteuid() == 0) ::setfsuid(0);
        ::chmod(path_.constData(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    QByteArray path_;
};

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
