#pragma once

// A home holding a game the last close kept (Unfin.vq0 with its flag), made by a real copy of
// the program, and what the tests of the kept game look at in it afterwards.
#include "KeptGameCopy.h"
#include "RegistryHive.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvane::test::kept {

inline const QString kGeneral =
    QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\General");

// A home of its own in a temporary folder.
struct TempHome : Home {
    QTemporaryDir dir;
    TempHome() {
        root = dir.path();
        Make();
    }
};

// The store as a later program finds it: closed, its log folded back into the file.
inline void FoldStore(const Home& home) {
    RegistryHive hive(home.Store());
    hive.Read(kGeneral, "UnFin");
}

inline int UnFin(const Home& home) {
    RegistryHive hive(home.Store());
    const auto v = hive.Read(kGeneral, "UnFin");
    return v ? v->number : 0;
}

// A copy deals Freecell `number`, moves a card and closes: the game is kept. Its bytes, or
// nothing when it was not kept.
inline QByteArray KeepGame(const Home& home, qint64 number) {
    Copy copy(home.Env());
    if (!copy.WaitForStart() || copy.Ask(QStringLiteral("deal %1").arg(number)) != "ok" ||
        copy.Ask("move") != "ok" || !copy.Close())
        return {};
    FoldStore(home);
    if (UnFin(home) != 1 || QFileInfo::exists(home.Store() + "-wal")) return {};
    return ReadFile(home.Unfin());
}

// A copy that starts (every box answered), deals with F2, moves a card and closes: the boxes
// it showed.
inline QStringList PlayANewGame(const Home& home) {
    Copy copy(home.Env());
    if (!copy.WaitForStart()) return {"no start"};
    if (copy.Ask("new") != "ok" || copy.Ask("move") != "ok" || !copy.Close()) return {"no game"};
    return copy.Boxes();
}

// The store with the root page of its values (page 4) zeroed: damaged, set aside at the next
// start, and none of its values, the kept game's flag among them, can be read any more.
inline bool DamageStore(const Home& home) {
    const QByteArray whole = ReadFile(home.Store());
    if (whole.size() < 5 * 4096) return false;
    WriteFile(home.Store(), QByteArray(whole).replace(3 * 4096, 4096, QByteArray(4096, '\0')));
    return true;
}

// Every file of the program's data folder that holds exactly `bytes`, by its name there.
inline QStringList PlacesOf(const Home& home, const QByteArray& bytes) {
    QStringList places;
    QDirIterator it(home.AppDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).size() == bytes.size() && ReadFile(path) == bytes)
            places << QDir(home.AppDir()).relativeFilePath(path);
    }
    places.sort();
    return places;
}

// The whole home copied, for a start of its own.
inline bool CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        const QFileInfo fi(path);
        if (fi.isDir() && !fi.isSymLink()) {
            if (!QDir().mkpath(target)) return false;
        } else if (fi.isFile() || fi.isSymLink()) {
            QFile::remove(target);
            if (!QFile::copy(path, target)) return false;
        } // a socket of the sound system's is no part of the home
    }
    return true;
}

} // namespace orvane::test::kept
