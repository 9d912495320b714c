#include "mOptions.h"

#include "SettingsSection.h"

namespace mOptions {

qint16 GetGameSave() {
    return SettingsSection::Get(SettingsSection::GameSave);
}
void SetGameSave(qint16 value) {
    SettingsSection::Set(SettingsSection::GameSave, value);
}
qint16 GetEnableInc() {
    return SettingsSection::Get(SettingsSection::EnableInc);
}
void SetEnableInc(qint16 value) {
    SettingsSection::Set(SettingsSection::EnableInc, value);
}
qint16 GetEnableFin() {
    return SettingsSection::Get(SettingsSection::EnableFin);
}
void SetEnableFin(qint16 value) {
    SettingsSection::Set(SettingsSection::EnableFin, value);
}
qint16 GetShowTime() {
    return SettingsSection::Get(SettingsSection::ShowTime);
}
void SetShowTime(qint16 value) {
    SettingsSection::Set(SettingsSection::ShowTime, value);
}
qint16 GetShowScore() {
    return SettingsSection::Get(SettingsSection::ShowScore);
}
void SetShowScore(qint16 value) {
    SettingsSection::Set(SettingsSection::ShowScore, value);
}
qint16 GetShowMoves() {
    return SettingsSection::Get(SettingsSection::ShowMoves);
}
void SetShowMoves(qint16 value) {
    SettingsSection::Set(SettingsSection::ShowMoves, value);
}
qint16 GetShowCardsLeft() {
    return SettingsSection::Get(SettingsSection::ShowCardsLeft);
}
void SetShowCardsLeft(qint16 value) {
    SettingsSection::Set(SettingsSection::ShowCardsLeft, value);
}
qint16 GetRangeIndex() {
    return SettingsSection::Get(SettingsSection::RangeIndex);
}
void SetRangeIndex(qint16 value) {
    SettingsSection::Set(SettingsSection::RangeIndex, value);
}
qint16 GetShowToolbar() {
    return SettingsSection::Get(SettingsSection::ShowToolbar);
}
void SetShowToolbar(qint16 value) {
    SettingsSection::Set(SettingsSection::ShowToolbar, value);
}
qint16 GetAutoPlay() {
    return SettingsSection::Get(SettingsSection::AutoPlay);
}
void SetAutoPlay(qint16 value) {
    SettingsSection::Set(SettingsSection::AutoPlay, value);
}

} // namespace mOptions
