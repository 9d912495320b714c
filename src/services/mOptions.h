#pragma once

#include <QtGlobal>

// The "Options" settings, each read as stored (see SettingsSection.h for the defaults).
// RangeIndex 1..15: the largest game number is 10 to that power, minus 1.
namespace mOptions {

qint16 GetGameSave();
void SetGameSave(qint16 value);
qint16 GetEnableInc();
void SetEnableInc(qint16 value);
qint16 GetEnableFin();
void SetEnableFin(qint16 value);
qint16 GetShowTime();
void SetShowTime(qint16 value);
qint16 GetShowScore();
void SetShowScore(qint16 value);
qint16 GetShowMoves();
void SetShowMoves(qint16 value);
qint16 GetShowCardsLeft();
void SetShowCardsLeft(qint16 value);
qint16 GetRangeIndex();
void SetRangeIndex(qint16 value);
qint16 GetShowToolbar();
void SetShowToolbar(qint16 value);
qint16 GetAutoPlay();
void SetAutoPlay(qint16 value);

} // namespace mOptions
