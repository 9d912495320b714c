#pragma once

#include <QtGlobal>

// The "Options" settings, each read as stored (see SettingsSection.h for the defaults).
// RangeIndex 1..15: the largest game number is 10 to that power, minus 1. A setter gives false
// when the store refused the write (the player is told, and nothing changed).
namespace mOptions {

qint16 GetGameSave();
bool SetGameSave(qint16 value);
qint16 GetEnableInc();
bool SetEnableInc(qint16 value);
qint16 GetEnableFin();
bool SetEnableFin(qint16 value);
qint16 GetShowTime();
bool SetShowTime(qint16 value);
qint16 GetShowScore();
bool SetShowScore(qint16 value);
qint16 GetShowMoves();
bool SetShowMoves(qint16 value);
qint16 GetShowCardsLeft();
bool SetShowCardsLeft(qint16 value);
qint16 GetRangeIndex();
bool SetRangeIndex(qint16 value);
qint16 GetShowToolbar();
bool SetShowToolbar(qint16 value);
qint16 GetAutoPlay();
bool SetAutoPlay(qint16 value);

} // namespace mOptions
