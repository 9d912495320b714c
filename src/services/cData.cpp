/*
 * Keeps the game catalogue in vectors indexed by game id and builds each data path by chaining
 * Level calls, which create missing folders. InitCD must run first: it sizes the catalogue and
 * sets the names the paths are built from. Default files are written only when absent.
 */
#include "cData.h"

#include "FileSystem.h"
#include "HelpViewer.h"
#include "PictureProvider.h"
#include "Prompter.h"
#include "cSound.h"
#include "mGen1.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

cData* gData = nullptr;

namespace {

const QString kMaker = QStringLiteral("Tarvex Technologies");

// Deck texts by deck code.
constexpr const char* kDeckTexts[] = {"Half (26 Cards)", "One (52 Cards)", "Two (104 Cards)"};

// A number in a text file written item by item: the sign place (a blank, or "-"), the digits,
// one blank after.
QByteArray NumberItem(int n) {
    // NumberItem(128) gives " 128 " and NumberItem(-5) gives "-5 ", so the default scheme reads "
    // 0  128  0  128  0  0 " then CRLF.
    return (n < 0 ? QByteArray("-") : QByteArray(" ")) + QByteArray::number(qAbs(n)) + ' ';
}

} // namespace

void cData::InitCD(const QString& cProdName, const QString& cVersion, int cTotalGames,
                   const QString& cHelpFile, const QString& cExt) {
    prodName_ = cProdName + QLatin1Char(' ') + cVersion;
    version_ = cVersion;
    // A negative count becomes zero, leaving one-element vectors.
    totalGames_ = qMax(0, cTotalGames);
    helpFile_ = cHelpFile;
    ext_ = cExt;
    Prompter::SetApplicationTitle(prodName_);
    // Sized one past the count so a game id indexes directly. A second InitCD discards every entry
    // SetGame stored.
    names_ = QVector<QString>(totalGames_ + 1);
    original_ = QVector<bool>(totalGames_ + 1, false);
    decks_ = QVector<QString>(totalGames_ + 1);
}

QString cData::IncExt() const {
    // With ext_ "vq" this gives ".vq0".
    return QLatin1Char('.') + ext_ + QLatin1Char('0');
}
QString cData::FinExt() const {
    return QLatin1Char('.') + ext_ + QLatin1Char('1');
}

QString cData::Level(const QString& parent, const QString& name) {
    const QString path = gFileSystem->BuildPath(parent, name);
    if (!gFileSystem->FolderExists(path)) gFileSystem->CreateFolder(path);
    return path;
}

QString cData::AppDir() {
    // Application data, then the maker folder, then the product folder, each created if missing.
    return Level(Level(mGen1::GetAppDataFolder(), kMaker), prodName_);
}

QString cData::FavFolder() {
    return Level(AppDir(), QStringLiteral("Favorites"));
}
QString cData::SchemeFolder() {
    return Level(AppDir(), QStringLiteral("Color Schemes"));
}
QString cData::PendingFolder() {
    return Level(AppDir(), QStringLiteral("Pending List"));
}

QString cData::GamesFolder() {
    // Documents / My Games / product name. SavedFolder returns this same folder.
    return Level(Level(mGen1::GetDocumentsFolder(), QStringLiteral("My Games")), prodName_);
}

QString cData::SavedFolder() {
    return GamesFolder();
}
QString cData::AutoSaveFolder() {
    return Level(GamesFolder(), QStringLiteral("AutoSave Files"));
}
QString cData::ProgramFolder() const {
    return QCoreApplication::applicationDirPath();
}

QString cData::DefaultSchemeFile() {
    return gFileSystem->BuildPath(SchemeFolder(), QStringLiteral("Default Color Scheme"));
}

QByteArray cData::SchemeFileBytes(int topR, int topG, int topB, int botR, int botG, int botB) {
    return NumberItem(topR) + NumberItem(topG) + NumberItem(topB) + NumberItem(botR) +
           NumberItem(botG) + NumberItem(botB) + "\r\n";
}

void cData::CreateDefaultSchemeFile() {
    const QString path = DefaultSchemeFile();
    if (gFileSystem->FileExists(path)) return;
    gFileSystem->WriteFile(path, SchemeFileBytes(0, 128, 0, 128, 0, 0));
}

QString cData::DefaultCustImageFile() {
    const QString path = gFileSystem->BuildPath(GamesFolder(), QStringLiteral("CustomImage.bmp"));
    // With no picture provider, or when BMP encoding fails, nothing is written, but the path is
    // still returned.
    if (!gFileSystem->FileExists(path) && gPictures) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Encoded into memory first, so the file goes out through gFileSystem.
        if (gPictures->GetDefaultImage().save(&buffer, "BMP")) gFileSystem->WriteFile(path, bytes);
    }
    return path;
}

QString cData::UnFinFile() {
    return gFileSystem->BuildPath(AppDir(), QStringLiteral("Unfin") + IncExt());
}

void cData::SetGame(int Gid, const QString& gName, bool IsOriginal, int cDeck) {
    // Gid 0 passes this check, but GetGameID searches from 1, so a name stored at 0 is never
    // found.
    if (Gid < 0 || Gid > totalGames_) return;
    names_[Gid] = gName;
    original_[Gid] = IsOriginal;
    if (cDeck >= 0 && cDeck < int(std::size(kDeckTexts)))
        decks_[Gid] = QString::fromLatin1(kDeckTexts[cDeck]);
}

QString cData::GetGName(int Gid) const {
    return Gid >= 0 && Gid <= totalGames_ ? names_[Gid] : QString();
}

int cData::GetGameID(const QString& gName) const {
    if (gName.isEmpty()) return 0;
    // Among duplicate names, the lowest id wins.
    for (int gid = 1; gid <= totalGames_; ++gid)
        if (names_[gid] == gName) return gid;
    return 0;
}

bool cData::IsOriginal(const QString& mGName) const {
    const int gid = GetGameID(mGName);
    // Id 0 stands for an unknown name, so this one test covers it.
    return gid > 0 && original_[gid];
}

QString cData::GetDeck(const QString& mGName) const {
    const int gid = GetGameID(mGName);
    return gid > 0 ? decks_[gid] : QString();
}

void cData::ShowRules(const QString& gName) {
    // An unknown name passes context 0 to the help viewer.
    HelpViewer::Current().ShowContext(helpFile_, QStringLiteral("popup"), GetGameID(gName));
    gSound->Rules();
}

void cData::ShowContents() {
    HelpViewer::Current().ShowContents(helpFile_);
    gSound->Contents();
}
