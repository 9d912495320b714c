/*
 * Thin accessors for the Options settings. Each getter and each setter passes its own
 * SettingsSection key to SettingsSection::Get or SettingsSection::Set and returns that call's
 * result unchanged. Storage, defaults and failure reporting therefore all happen in
 * SettingsSection, and nothing here checks, clamps or caches a value.
 */
#include "mOptions.h"

#include "SettingsSection.h"

namespace mOptions {

qint16 GetGameSave() {
    return SettingsSection::Get(SettingsSection::GameSave);
}
// False comes straight from SettingsSection::Set: the value was not stored, and the next
// GetGameSave still gives the old one.
bool SetGameSave(qint16 value) {
    return SettingsSection::Set(SettingsSection::GameSave, value);
}
qint16 GetEnableInc() {
    return SettingsSection::Get(SettingsSection::EnableInc);
}
bool SetEnableInc(qint16 value) {
    return SettingsSection::Set(SettingsSection::EnableInc, value);
}
qint16 GetEnableFin() {
    return SettingsSection::Get(SettingsSection::EnableFin);
}
bool SetEnableFin(qint16 value) {
    return SettingsSection::Set(SettingsSection::EnableFin, value);
}
qint16 GetShowTime() {
    return SettingsSection::Get(SettingsSection::ShowTime);
}
bool SetShowTime(qint16 value) {
    return SettingsSection::Set(SettingsSection::ShowTime, value);
}
qint16 GetShowScore() {
    return SettingsSection::Get(SettingsSection::ShowScore);
}
bool SetShowScore(qint16 value) {
    return SettingsSection::Set(SettingsSection::ShowScore, value);
}
qint16 GetShowMoves() {
    return SettingsSection::Get(SettingsSection::ShowMoves);
}
bool SetShowMoves(qint16 value) {
    return SettingsSection::Set(SettingsSection::ShowMoves, value);
}
qint16 GetShowCardsLeft() {
    return SettingsSection::Get(SettingsSection::ShowCardsLeft);
}
bool SetShowCardsLeft(qint16 value) {
    return SettingsSection::Set(SettingsSection::ShowCardsLeft, value);
}
// Gives the stored number as is; nothing here holds it to 1..15.
qint16 GetRangeIndex() {
    return SettingsSection::Get(SettingsSection::RangeIndex);
}
// The value is passed on without a range check, so a caller must keep it within 1..15 itself.
bool SetRangeIndex(qint16 value) {
    return SettingsSection::Set(SettingsSection::RangeIndex, value);
}
qint16 GetShowToolbar() {
    return SettingsSection::Get(SettingsSection::ShowToolbar);
}
bool SetShowToolbar(qint16 value) {
    return SettingsSection::Set(SettingsSection::ShowToolbar, value);
}
qint16 GetAutoPlay() {
    return SettingsSection::Get(SettingsSection::AutoPlay);
}
bool SetAutoPlay(qint16 value) {
    return SettingsSection::Set(SettingsSection::AutoPlay, value);
}

} // namespace mOptions
