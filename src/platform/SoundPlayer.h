#pragma once

#include <QString>

// Plays the wave files of the sound events. Playing is asynchronous: Play returns at once, never
// waiting on the sound server, and a new sound stops the one still playing. A missing file, a file
// that can't be decoded or a machine without an audio device is silence, never an error. Tests
// install a recording player.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Stops whatever plays and starts the file at `path`.
    virtual void Play(const QString& path) = 0;
    // Stops whatever plays; nothing when nothing does.
    virtual void Stop() = 0;

    // The player in use; never null. The Qt player behind it touches the audio system only when
    // the first sound is played, so a program that plays nothing never opens a device.
    static SoundPlayer& Current();
    // Installs a player (not owned); nullptr goes back to the Qt one.
    static void Install(SoundPlayer* player);
};
