#pragma once

// The board's sounds, played through the sound events. Kept apart from the board window so the
// engine's board-view reports and the sound events stay out of each other's way.
namespace BoardSound {
// gSound, created and released by the start-up.
void CreateSound();
void ReleaseSound();
void MoveCard();
void CloseGame();
void PauseGame();
// The engine's report codes: 0 start, 1 move, 2 undo, 3 redo, 4 autoplay.
void EngineEvent(int code);
} // namespace BoardSound
