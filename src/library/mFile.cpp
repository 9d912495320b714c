#include "mFile.h"

#include "BoardMenu.h"
#include "CommonDialog.h"
#include "EngineLink.h"
#include "FileSystem.h"
#include "FileText.h"
#include "GameFile.h"
#include "Prompter.h"
#include "SafeFileName.h"
#include "StoredDate.h"
#include "TextFields.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cGames.h"
#include "cTable.h"
#include "mGen1.h"
#include "mRecent.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace mFile {

QString GameFileStem(const QString& gameName, const QString& gameNo) {
    return SafeFileName(gameName + QLatin1Char('-') + gameNo);
}

namespace {

// The names a deal's file may take, in the order they are tried.
constexpr int kLastName = 32767;
QString NamePath(const QString& folder, const QString& stem, SuffixFn suffix, const QString& ext,
                 int i) {
    return gFileSystem->BuildPath(folder, stem + suffix(i) + ext);
}

} // namespace

QString FirstFreePath(const QString& folder, const QString& stem, SuffixFn suffix,
                      const QString& ext) {
    for (int i = 0; i <= kLastName; ++i) {
        const QString path = NamePath(folder, stem, suffix, ext, i);
        // A folder of that name takes the name too: nothing can be written there.
        if (!QFileInfo::exists(path)) return path;
    }
    return {};
}

QString FileTitle(const QString& path) {
    const QString name = gFileSystem->GetFileName(path);
    return OriginalName(name.left(name.size() - 4));
}

bool HasExt(const QString& path, const QString& ext) {
    return path.right(4).compare(ext, Qt::CaseInsensitive) == 0;
}

QStringList ListGameFiles(const QString& folder, const QStringList& exts) {
    QStringList list{QString()};
    for (const QString& name : gFileSystem->GetFiles(folder)) {
        for (const QString& ext : exts) {
            if (HasExt(name, ext)) {
                list.append(gFileSystem->BuildPath(folder, name));
                break;
            }
        }
    }
    list[0] = QString::number(list.size() - 1);
    return list;
}

QStringList GetSavedList() {
    return ListGameFiles(gData->SavedFolder(), {gData->IncExt(), gData->FinExt()});
}

QString OpenFilter() {
    const QString p = gData->ProdName(), inc = gData->IncExt(), fin = gData->FinExt();
    return p + QStringLiteral(" InComplete Game (*") + inc + QStringLiteral(")|*") + inc +
           QStringLiteral("|") + p + QStringLiteral(" Finished Game (*") + fin +
           QStringLiteral(")|*") + fin;
}

QString SaveFilter(const QString& ext) {
    const QString p = gData->ProdName();
    if (ext == gData->IncExt())
        return p + QStringLiteral(" InComplete Game (*") + ext + QStringLiteral(")|*") + ext;
    const QString fin = gData->FinExt();
    return p + QStringLiteral(" Finished Game (*") + fin + QStringLiteral(")|*") + fin;
}

QString DefaultSaveName(const QString& ext) {
    return GameFileStem(gGamePlay->GameName(), gGamePlay->GameNo_().ToText()) + ext;
}

void OpenGame() {
    CommonDialog* dialog = BoardFileDialog();
    if (!dialog) return;
    CommonDialog& cd1 = *dialog;
    cd1.SetFileName(QString());
    cd1.SetFilter(OpenFilter());
    cd1.SetInitDir(mGen1::GetSaveInitDir());
    cd1.ShowOpen();
    const QString path = cd1.FileName();
    if (path.isEmpty()) return;
    // Whatever else was chosen (a folder typed as a path, a named pipe, a link to a device)
    // goes on to the game file's reader, which opens nothing that could wait and tells the
    // player why it is no game file.
    // Only a file that was opened is a recent one and the folder the next dialog starts in;
    // a refused one (the player is told why) changes neither.
    if (!gGamePlay->PlayFile(path)) return;
    // The folder is only where the next dialog starts: one the store refuses (the player is
    // told, once with whatever else it refuses now) leaves the dialogs starting where they did.
    mGen1::SetSaveInitDir(gFileSystem->GetParentFolderName(path));
    mRecent::AddRecent(mRecent::MRUOpened, path);
}

bool SaveGame(const QString& ext) {
    CommonDialog* dialog = BoardFileDialog();
    if (!dialog) return false;
    CommonDialog& cd1 = *dialog;
    cd1.SetFilter(SaveFilter(ext));
    cd1.SetDefaultExt(ext);
    cd1.SetFileName(DefaultSaveName(ext));
    cd1.SetInitDir(mGen1::GetSaveInitDir());
    cd1.SetFlags(CommonDialog::OverwritePrompt);
    cd1.ShowSave();
    const QString path = cd1.FileName();
    if (path.isEmpty()) return false;
    const QString folder = gFileSystem->GetParentFolderName(path);
    if (!gFileSystem->FolderExists(folder)) return false;
    // Refused, the folder stays as it was (the player is told); the game is saved all the same.
    mGen1::SetSaveInitDir(folder);
    if (!SaveBoardGame(path, QStringLiteral("The game could not be saved to %1.\n%2")))
        return false;
    mRecent::AddRecent(mRecent::MRUSaved, path);
    return true;
}

bool SaveBoardGame(const QString& path, const QString& failure, const QString& folder) {
    QString why = QStringLiteral("Every name for this deal is taken.");
    if (!path.isEmpty() &&
        EngineLink::SaveGameFile(path, gGamePlay->Time(), gGamePlay->Score(), &why))
        return true;
    Prompter::Current().Message(
        failure.arg(QDir::toNativeSeparators(path.isEmpty() ? folder : path), why),
        Prompter::Icon::Warning);
    return false;
}

bool SaveBoardGameAsNew(const QString& folder, const QString& stem, SuffixFn suffix,
                        const QString& ext, const QString& failure) {
    return SaveBytesAsNew(folder, stem, suffix, ext,
                          EngineLink::GameFileBytes(gGamePlay->Time(), gGamePlay->Score()), failure,
                          false);
}

bool SaveBytesAsNew(const QString& folder, const QString& stem, SuffixFn suffix, const QString& ext,
                    const QByteArray& bytes, const QString& failure, bool once, QStringList* told) {
    // Each name is claimed by creating it: another running copy saving the same deal at the
    // same moment takes the next free name instead of replacing this one's file.
    // Written again after a kill: the file that was written before the kill is the one, under
    // whichever of the deal's names it took (an earlier name may have been freed since). Each
    // is read as every game file is, without waiting and only when it is an ordinary file of
    // that size: a named pipe of that name would hold the start for good.
    if (once) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
            if (!name.startsWith(stem) || !HasExt(name, ext)) continue;
            const QFileInfo info(dir.filePath(name));
            if (!info.isFile() || info.size() != bytes.size()) continue;
            const FileRead there = ReadRegularFile(info.filePath(), bytes.size());
            if (there.Bytes && *there.Bytes == bytes) return true;
        }
    }
    QString why = QStringLiteral("Every name for this deal is taken.");
    QString shown = folder;
    for (int i = 0; i <= kLastName; ++i) {
        const QString path = NamePath(folder, stem, suffix, ext, i);
        bool taken = false;
        QString error;
        if (CreateNewFile(path, bytes, &taken, &error)) return true;
        if (!taken) {
            shown = path;
            why = error;
            break;
        }
    }
    const QString text = failure.arg(QDir::toNativeSeparators(shown), why);
    // Told once for the file and its error, however the words name the game.
    const QString known = QStringLiteral("save %1: %2").arg(shown, why);
    if (told && told->contains(known)) return false;
    if (told) told->append(known);
    Prompter::Current().Message(text, Prompter::Icon::Warning);
    return false;
}

namespace {

GameFileInfo InfoOf(const GameFileHeader& h, const QString& path) {
    GameFileInfo info;
    info.GameName = h.GameName;
    info.No = h.No;
    info.Time = qint32(h.Time);
    info.Moves = h.Moves; // checked by the reader: 0 to the most moves a game holds
    info.Score = qint16(h.Score);
    info.Percentage = qint16(h.Percentage);
    // In the program's locale, as every other date it shows.
    info.DateCreated = QLocale().toString(gFileSystem->DateCreated(path), QLocale::ShortFormat);
    return info;
}

} // namespace

std::optional<GameFileInfo> ReadGameInfo(const QString& path, QString* why) {
    const auto bytes = GameFile::Read(path, why);
    if (!bytes) return std::nullopt;
    const cTable::LoadResult checked = cTable::Check(*bytes);
    if (!checked.Ok) {
        if (why) *why = checked.Error.Text();
        return std::nullopt;
    }
    return InfoOf(checked.Header, path);
}

std::optional<GameFileInfo> ReadGameHeader(const QString& path, QString* why) {
    const auto header = GameFile::ReadHeader(path, why);
    if (!header) return std::nullopt;
    return InfoOf(*header, path);
}

std::optional<FavFileInfo> ReadFavInfo(const QString& path, QString* why) {
    FileRead read = ReadRegularFile(path, MaxFavFileSize);
    if (!read.Bytes) {
        if (why) *why = read.Error;
        return std::nullopt;
    }
    const auto fail = [why, &path](const QString& text) {
        if (why) *why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), text);
        return std::nullopt;
    };
    const QString text = DecodeFileText(*read.Bytes);
    QStringView line(text);
    const qsizetype end = line.indexOf(u'\n');
    if (end >= 0) line = line.left(end);
    if (line.endsWith(u'\r')) line.chop(1);

    using TextFields::Field;
    const auto fields = TextFields::Read(line);
    if (!fields || fields->size() < 4)
        return fail(QStringLiteral("the file is not a favourite of this program"));
    const auto& f = *fields;
    FavFileInfo info;
    info.GameName = f[0].text;
    if (!mFreecell::FindGameDef(info.GameName))
        return fail(QStringLiteral("\"%1\" is not a game of this program").arg(info.GameName));
    auto no = GameNo::FromText(f[1].text);
    if (no && f[1].kind == Field::Bare) no = GameNo::FromNumber(no->Number());
    if (!no)
        return fail(QStringLiteral("the game number \"%1\" is not a whole number of at most "
                                   "%2 digits")
                        .arg(f[1].text)
                        .arg(GameNo::MaxDigits));
    info.No = *no;
    info.Player = f[2].text;
    if (const auto added = ParseStoredDate(f[3].text)) info.DateAdded = *added;
    return info;
}

} // namespace mFile
