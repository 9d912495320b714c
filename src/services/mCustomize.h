#pragma once

#include <QString>
#include <QtGlobal>

// The background, animation, card-back and player settings. The number setters write what they
// are given; the readers below make a stored value usable without ever changing what is stored.
namespace mCustomize {

// Background kind (BackKind): 0 textures, 1 colours, 2 pictures, 3 colour schemes,
// 4 custom pictures, 5 pictures from a folder.
qint16 GetBackIndex();
void SetBackIndex(qint16 value);
// Above the picture provider's texture count, or below 1: 1.
qint16 GetTextureIndex();
void SetTextureIndex(qint16 value);
// Above the colour count, or below 1: 1.
qint16 GetColorIndex();
void SetColorIndex(qint16 value);
// Above the picture count, or below 0: 1 (0 stays 0).
qint16 GetImageIndex();
void SetImageIndex(qint16 value);
// The colour-scheme file; the default scheme file, written when missing, in place of a stored
// path whose file is gone.
QString GetSchemeFile();
void SetSchemeFile(const QString& value);
// The custom picture: kept only while its file exists and it stands in the custom-picture list;
// else the default picture "CustomImage.bmp".
QString GetCustImageFile();
void SetCustImageFile(const QString& value);
// The picture chosen from a folder; the default picture when its file is gone.
QString GetImageFolderFile();
void SetImageFolderFile(const QString& value);
qint16 GetFadeIndex();
void SetFadeIndex(qint16 value);
qint16 GetEnableTile();
void SetEnableTile(qint16 value);
// First folder of the custom-picture file dialog; the documents folder when it is gone.
QString GetCustImageInitDir();
void SetCustImageInitDir(const QString& value);
// When the background changes (WPTimerMode): 0 never, 1 every 5 s, 2 every 15 s, 3 every
// minute, 4 at each game start, 5 once per session.
qint16 GetWPTimerValue();
void SetWPTimerValue(qint16 value);

qint16 GetCardSpeed();
void SetCardSpeed(qint16 value);
qint16 GetUndoSpeed();
void SetUndoSpeed(qint16 value);
qint16 GetUndoallSpeed();
void SetUndoallSpeed(qint16 value);
qint16 GetReplaySpeed();
void SetReplaySpeed(qint16 value);

// Above the card-back count, or below 1: 7.
qint16 GetDeckIndex();
void SetDeckIndex(qint16 value);

// The number of named slots among "1".."20"; every slot is looked at, gaps and all.
int GetPlayerCount();
QString GetPlayer(int slot);
// Writes the name into the slot and, with makeCurrent, makes it the current player too (both
// or neither). True when it was written.
bool SetPlayer(int slot, const QString& name, bool makeCurrent);
QString GetCurPlayer();
bool SetCurPlayer(const QString& name);

} // namespace mCustomize
