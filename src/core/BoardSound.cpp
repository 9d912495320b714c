#include "BoardSound.h"

#include "cGamePlay.h"
#include "cSound.h"

namespace BoardSound {

void CreateSound() {
    gSound = new cSound;
    // A card that goes home by itself sounds while a game is on the board, played or on view.
    gSound->SetGameOnBoard([] { return gGamePlay && gGamePlay->Game_Status() != 0; });
}
void ReleaseSound() {
    delete gSound;
    gSound = nullptr;
}

void MoveCard() {
    if (gSound) gSound->MoveCard();
}
void CloseGame() {
    if (gSound) gSound->CloseGame();
}
void PauseGame() {
    if (gSound) gSound->PauseGame();
}

void EngineEvent(TableSound sound) {
    if (!gSound) return;
    switch (sound) {
    case TableSound::StartGame:
        gSound->StartGame();
        break;
    case TableSound::MoveCard:
        gSound->MoveCard();
        break;
    case TableSound::Undo:
        gSound->Undo();
        break;
    case TableSound::Redo:
        gSound->Redo();
        break;
    case TableSound::AutoPlay:
        gSound->AutoPlay();
        break;
    }
}

} // namespace BoardSound
