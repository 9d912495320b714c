#pragma once

#include <QString>
#include <QtGlobal>

// The background, animation, card-back and player settings. The number setters write what they
// are given; the readers below make a stored value usable without ever changing what is stored.
namespace mCustomize {

// Background kind (BackKind): 0 textures, 1 colours, 2 pictures, 3 colour schemes,
// 4 custom pictures, 5 pictures from a folder.
qint16 GetBackIndex();
bool SetBackIndex(qint16 value);
// Above the picture provider's texture count, or below 1: 1.
qint16 GetTextureIndex();
bool SetTextureIndex(qint16 value);
// Above the colour count, or below 1: 1.
qint16 GetColorIndex();
bool SetColorIndex(qint16 value);
// Above the picture count, or below 0: 1 (0 stays 0).
qint16 GetImageIndex();
bool SetImageIndex(qint16 value);
// The colour-scheme file; the default scheme file, written when missing, in place of a stored
// path whose file is gone.
QString GetSchemeFile();
bool SetSchemeFile(const QString& value);
// The custom picture: kept only while its file exists and it stands in the custom-picture list;
// else the default picture "CustomImage.bmp".
QString GetCustImageFile();
bool SetCustImageFile(const QString& value);
// The picture chosen from a folder; the default picture when its file is gone.
QString GetImageFolderFile();
bool SetImageFolderFile(const QString& value);
qint16 GetFadeIndex();
bool SetFadeIndex(qint16 value);
qint16 GetEnableTile();
bool SetEnableTile(qint16 value);
// First folder of the custom-picture file dialog; the documents folder when it is gone.
QString GetCustImageInitDir();
bool SetCustImageInitDir(const QString& value);
// When the background changes (WPTimerMode): 0 never, 1 every 5 s, 2 every 15 s, 3 every
// minute, 4 at each game start, 5 once per session.
qint16 GetWPTimerValue();
bool SetWPTimerValue(qint16 value);

// The four speeds are numbers of animation steps, as the animation dialog stores them.
qint16 GetCardSpeed();
bool SetCardSpeed(qint16 value);
qint16 GetUndoSpeed();
bool SetUndoSpeed(qint16 value);
qint16 GetUndoallSpeed();
bool SetUndoallSpeed(qint16 value);
qint16 GetReplaySpeed();
bool SetReplaySpeed(qint16 value);
// The most steps a move takes: the animation dialog offers 0 to this many.
inline constexpr int MaxSpeedSteps = 50;
// The steps a stored speed makes a move take: an odd stored value (another version's, or
// typed into the store) counts as the nearest the dialog offers, so no move jumps backwards
// or crawls across the board for minutes.
int SpeedSteps(qint16 stored);

// Above the card-back count, or below 1: 7.
qint16 GetDeckIndex();
bool SetDeckIndex(qint16 value);

// The number of named slots among "1".."20"; every slot is looked at, gaps and all.
int GetPlayerCount();
QString GetPlayer(int slot);
// Writes the name into the slot and, with makeCurrent, makes it the current player too (both
// or neither). True when it was written.
bool SetPlayer(int slot, const QString& name, bool makeCurrent);
QString GetCurPlayer();
bool SetCurPlayer(const QString& name);
// Whether a slot holds exactly `name`.
bool IsListedPlayer(const QString& name);
// Makes a listed player current, looked up in the same transaction as the write: a player that
// another copy of the program has deleted or renamed since a list showed it is not made
// current (its results would go where no dialog looks), and the player is told. False when
// nothing was changed, the player told either way.
bool SetListedCurPlayer(const QString& name);
// What the player is told of a name that another copy has taken off the list.
QString NotListedText(const QString& name);

} // namespace mCustomize
