/*
 * Reads and writes the background, animation, card-back and player settings through
 * SettingsSection's Get and Set and through mRegistry. Picture numbers are clamped against the
 * picture provider's current counts, and stored paths fall back to defaults when their file or
 * folder is gone; none of this repair is written back. Player slots are scanned one by one. Player
 * changes that must hold together run inside mRegistry::Batch.
 */
#include "mCustomize.h"

#include "FileSystem.h"
#include "PictureProvider.h"
#include "Prompter.h"
#include "SettingsSection.h"
#include "cData.h"
#include "cFunc.h"
#include "mGen1.h"
#include "mRegistry.h"

namespace mCustomize {

namespace {

using namespace SettingsSection;

// A picture number that must name one of the provider's pictures. What is out of range reads
// as the replacement, so the board always has a picture to show.
struct IndexClamp {
    // The stored number that is checked.
    const NumberSetting& setting;
    // The provider method that gives how many pictures there are.
    int (PictureProvider::*count)();
    // The smallest number accepted as it is.
    qint16 lowest;
    // What is given back for any number out of range.
    qint16 replacement;
};

constexpr IndexClamp kTexture{TextureIndex, &PictureProvider::GetTextureCount, 1, 1};
constexpr IndexClamp kColor{ColorIndex, &PictureProvider::GetColorCount, 1, 1};
// Only the picture number accepts 0.
constexpr IndexClamp kImage{ImageIndex, &PictureProvider::GetImageCount, 0, 1};
// A card back out of range reads as 7.
constexpr IndexClamp kDeck{DeckIndex, &PictureProvider::GetDeckCount, 1, 7};

qint16 ReadClamped(const IndexClamp& clamp) {
    const qint16 stored = Get(clamp.setting);
    // Asked afresh each time: the provider's collections may change while the program runs.
    const int count = gPictures ? (gPictures->*clamp.count)() : 0;
    // With a count of 12, a stored 13 gives the replacement. A texture stored as 0 gives 1, while
    // a picture stored as 0 stays 0. With no provider the count is 0, so any positive number gives
    // the replacement.
    return (stored > count || stored < clamp.lowest) ? clamp.replacement : stored;
}

// Matches cFunc's item list 0, which is read by the custom-picture check below.
constexpr int kCustomPictures = 0; // LISTType of the custom pictures

QString PlayerSlot(int slot) {
    // The slot number as decimal text, for example 3 gives "3"; it is the value name in section
    // Players.
    return QString::number(slot);
}

} // namespace

qint16 GetBackIndex() {
    return Get(BackIndex);
}
bool SetBackIndex(qint16 value) {
    return Set(BackIndex, value);
}
qint16 GetTextureIndex() {
    return ReadClamped(kTexture);
}
bool SetTextureIndex(qint16 value) {
    return Set(TextureIndex, value);
}
qint16 GetColorIndex() {
    return ReadClamped(kColor);
}
bool SetColorIndex(qint16 value) {
    return Set(ColorIndex, value);
}
qint16 GetImageIndex() {
    return ReadClamped(kImage);
}
bool SetImageIndex(qint16 value) {
    return Set(ImageIndex, value);
}

QString GetSchemeFile() {
    const QString vDefault = gData->DefaultSchemeFile();
    const QString stored = Get(SchemeFile, vDefault);
    // Written before the stored path is tested, so the default handed back always exists.
    gData->CreateDefaultSchemeFile();
    return gFileSystem->FileExists(stored) ? stored : vDefault;
}
bool SetSchemeFile(const QString& value) {
    return Set(SchemeFile, value);
}

QString GetCustImageFile() {
    const QString vDefault = gData->DefaultCustImageFile();
    const QString stored = Get(CustImageFile, vDefault);
    // Both tests must pass: a picture taken off the custom list but still on disk reads as the
    // default.
    return gFileSystem->FileExists(stored) && gFunc->IsExists(kCustomPictures, stored) ? stored
                                                                                       : vDefault;
}
bool SetCustImageFile(const QString& value) {
    return Set(CustImageFile, value);
}

QString GetImageFolderFile() {
    // This falls back to the same default picture as the custom one, but it needs no list entry.
    const QString vDefault = gData->DefaultCustImageFile();
    const QString stored = Get(ImageFolderFile, vDefault);
    return gFileSystem->FileExists(stored) ? stored : vDefault;
}
bool SetImageFolderFile(const QString& value) {
    return Set(ImageFolderFile, value);
}

qint16 GetFadeIndex() {
    return Get(FadeIndex);
}
bool SetFadeIndex(qint16 value) {
    return Set(FadeIndex, value);
}
qint16 GetEnableTile() {
    return Get(EnableTile);
}
bool SetEnableTile(qint16 value) {
    return Set(EnableTile, value);
}

QString GetCustImageInitDir() {
    const QString vDefault = mGen1::GetDocumentsFolder();
    const QString stored = Get(CustImageInitDir, vDefault);
    return gFileSystem->FolderExists(stored) ? stored : vDefault;
}
bool SetCustImageInitDir(const QString& value) {
    return Set(CustImageInitDir, value);
}

qint16 GetWPTimerValue() {
    return Get(WPTimerValue);
}
bool SetWPTimerValue(qint16 value) {
    return Set(WPTimerValue, value);
}

qint16 GetCardSpeed() {
    return Get(CardSpeed);
}
bool SetCardSpeed(qint16 value) {
    return Set(CardSpeed, value);
}
qint16 GetUndoSpeed() {
    return Get(UndoSpeed);
}
bool SetUndoSpeed(qint16 value) {
    return Set(UndoSpeed, value);
}
qint16 GetUndoallSpeed() {
    return Get(UndoallSpeed);
}
bool SetUndoallSpeed(qint16 value) {
    return Set(UndoallSpeed, value);
}
qint16 GetReplaySpeed() {
    return Get(ReplaySpeed);
}
bool SetReplaySpeed(qint16 value) {
    return Set(ReplaySpeed, value);
}
int SpeedSteps(qint16 stored) {
    // For example, -3 gives 0, 80 gives 50 and 20 stays 20.
    return std::clamp<int>(stored, 0, MaxSpeedSteps);
}

qint16 GetDeckIndex() {
    return ReadClamped(kDeck);
}
bool SetDeckIndex(qint16 value) {
    return Set(DeckIndex, value);
}

int GetPlayerCount() {
    int count = 0;
    // A gap does not stop the scan: with slots 1 and 5 named, the count is 2. Each slot is a
    // separate read.
    for (int slot = 1; slot <= PlayerSlots; ++slot)
        if (!GetPlayer(slot).isEmpty()) ++count;
    return count;
}

QString GetPlayer(int slot) {
    return mRegistry::GetString(QString::fromLatin1(Players), PlayerSlot(slot), QString());
}

bool SetPlayer(int slot, const QString& name, bool makeCurrent) {
    return mRegistry::Batch([&] {
        // The && stops at a failed save, so SetCurPlayer is skipped, and the false result gives up
        // the batch. Without makeCurrent, only the slot is written.
        return mRegistry::SaveString(QString::fromLatin1(Players), PlayerSlot(slot), name) &&
               (!makeCurrent || SetCurPlayer(name));
    });
}

QString GetCurPlayer() {
    return Get(CurPlayer);
}
bool SetCurPlayer(const QString& name) {
    return Set(CurPlayer, name);
}

bool IsListedPlayer(const QString& name) {
    // An empty name is never counted as listed, even though empty slots hold "".
    if (name.isEmpty()) return false;
    for (int slot = 1; slot <= PlayerSlots; ++slot)
        if (GetPlayer(slot) == name) return true;
    return false;
}

QString NotListedText(const QString& name) {
    return QStringLiteral("The player \"%1\" is no longer on the list of players: another copy "
                          "of the program has renamed or deleted it.")
        .arg(name);
}

bool SetListedCurPlayer(const QString& name) {
    bool listed = false;
    const bool made = mRegistry::Batch([&] {
        // The check runs inside the transaction, next to the write, so the list it sees is the one
        // the write lands on.
        listed = IsListedPlayer(name);
        return listed && SetCurPlayer(name);
    });
    // Only a missing name leads to this message. A refused write leaves `listed` true and is
    // reported by the store itself.
    if (!listed)
        Prompter::Current().Message(NotListedText(name), Prompter::Icon::Warning,
                                    gData ? gData->ProdName() : QString());
    return made && listed;
}

} // namespace mCustomize
