/*
 * Forwards to the current SoundPlayer, stopping before every play.
 */
#include "mSound.h"

#include "SoundPlayer.h"

namespace mSound {

void PlayWave(const QString& path) {
    StopAllSounds();
    SoundPlayer::Current().Play(path);
}

void StopAllSounds() {
    SoundPlayer::Current().Stop();
}

} // namespace mSound
