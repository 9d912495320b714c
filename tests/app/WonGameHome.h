#pragma once

// A home for the tests of won games: its first start made, autoplay switched off as a player
// who plays the last cards home by F7 has it, and a near-won Freecell game (NearWonGame) in its
// documents, kept by a close or to be opened from its file; and what a start after the win
// finds there.
#include "KeptGameHome.h"
#include "NearWonGame.h"
#include "TestData.h"
#include "mFreecell.h"
#include "mScoreFile.h"

namespace orvane::test::kept {

inline const QString kBase = QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\");

// Found once: the search is the same for every home.
inline const NearWonGame& Game() {
    static orvane::test::TestData data;
    static NearWonGame game;
    static const bool found = [] {
        mFreecell::InitCatalogue();
        return game.Find();
    }();
    Q_UNUSED(found);
    return game;
}

inline QString Near(const Home& h) {
    return h.root + "/home/Documents/near-won.vq0";
}
inline QString Sign(const Home& h) {
    return h.Data() + "/win.sign";
}

inline int Lines(const Home& h) {
    const QByteArray bytes = orvane::test::ReadFile(mScoreFile::PathIn(h.AppDir(), "Player1"));
    return int(
        bytes.count(QStringLiteral(",\"Freecell\",%1,").arg(Game().NumberText()).toLatin1()));
}

inline QStringList AutoSaves(const Home& h) {
    const QString n = Game().NumberText();
    return QDir(h.root + "/home/Documents/My Games/Orvane 5.0/AutoSave Files")
        .entryList({"Freecell-" + n + ".*", "Freecell-" + n + "-*"}, QDir::Files, QDir::Name);
}

inline QStringList Marks(const Home& h) {
    RegistryHive hive(h.Store());
    QStringList marks;
    for (int slot = 1; slot <= 32; ++slot)
        if (const auto v = hive.Read(kBase + "Endings", QString::number(slot));
            v && !v->text.isEmpty())
            marks << v->text;
    return marks;
}

// The home after its first start, autoplay switched off as a player may have it, the near-won
// game in its documents and, when `kept`, kept by a close for the next start to resume.
inline bool Prepare(const Home& h, bool kept) {
    {
        Copy first(h.Env());
        if (!first.WaitForStart() || !first.Close()) return false;
    }
    {
        RegistryHive hive(h.Store());
        if (hive.Write(kBase + "Options", "AutoPlay", {RegistryHive::Type::Number, {}, 0}) !=
            RegistryHive::WriteResult::Ok)
            return false;
    }
    if (!Game().Write(Near(h))) return false;
    if (!kept) return true;
    Copy keeper(h.Env());
    if (!keeper.WaitForStart() || keeper.Ask("open " + Near(h)) != "ok" || !keeper.Close())
        return false;
    FoldStore(h);
    return UnFin(h) == 1;
}

// A start with the game of the home on the board: resumed, or opened from its file.
inline bool PlayIt(Copy& c, const Home& h, bool kept) {
    if (!c.WaitForStart()) return false;
    if (!kept && c.Ask("open " + Near(h)) != "ok") return false;
    return c.Ask("status") == QStringLiteral("status 1 Freecell %1 1").arg(Game().NumberText());
}

// What a start after the win finds: the game on the board again or not, and what it said.
struct Found {
    bool back = false;
    bool selected = false;
    QStringList told;
};
inline Found StartAfter(const Home& h) {
    Found f;
    Copy c(h.Env());
    if (!c.WaitForStart()) {
        f.told << "no start";
        return f;
    }
    f.back = c.Ask("status").startsWith("status 1 ");
    f.selected = c.Said().contains("select");
    f.told = c.Boxes();
    if (!c.Close()) f.told << "no close";
    return f;
}

} // namespace orvane::test::kept
