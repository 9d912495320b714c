#pragma once

#include <QString>

// Plays wave files, one at a time, through the platform's sound player: asynchronous, a new
// sound stopping the last, silence for anything that can't be played.
namespace mSound {

// Stops every sound, then starts the file.
void PlayWave(const QString& path);
void StopAllSounds();

} // namespace mSound
