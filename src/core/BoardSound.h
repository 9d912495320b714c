#pragma once

#include "BoardView.h"

// The board's sounds, played through the sound events; every call is silent before the start-up
// created them or after the shutdown released them.
namespace BoardSound {
// gSound, created and released by the start-up.
void CreateSound();
void ReleaseSound();
void MoveCard();
void CloseGame();
void PauseGame();
// A sound the engine reported.
void EngineEvent(TableSound sound);
} // namespace BoardSound
