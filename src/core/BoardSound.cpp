#include "BoardSound.h"

#include "cSound.h"

namespace BoardSound {

void CreateSound() {
    gSound = new cSound;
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

void EngineEvent(int code) {
    if (!gSound) return;
    switch (code) {
    case 0:
        gSound->StartGame();
        break;
    case 1:
        gSound->MoveCard();
        break;
    case 2:
        gSound->Undo();
        break;
    case 3:
        gSound->Redo();
        break;
    case 4:
        gSound->AutoPlay();
        break;
    default:
        break;
    }
}

} // namespace BoardSound
