/*
 * Plays the sound of each event. The event's tag in kSoundEvents names a setting in section
 * Sounds, which holds a stored path or else the default file in the program folder. The file plays
 * only if it exists.
 */
#include "cSound.h"

#include "FileSystem.h"
#include "SettingsSection.h"
#include "cData.h"
#include "mRegistry.h"
#include "mSound.h"

namespace {
cSound theSound;
} // namespace

cSound* gSound = &theSound;

void cSound::AutoPlay() {
    // With no query set, AutoPlay always sounds; with one set, it sounds only when the query gives
    // true.
    if (!gameOnBoard_ || gameOnBoard_()) Play(SoundEvent::AutoPlay);
}

QString cSound::GetSound(const QString& mTag) {
    QString vDefault;
    for (const SoundEventInfo& e : kSoundEvents) {
        if (mTag == QLatin1StringView(e.tag)) {
            // An empty defaultFile leaves vDefault empty, so an unset tag without a default reads
            // as "".
            if (*e.defaultFile) vDefault = GetDefault(QString::fromLatin1(e.defaultFile));
            break;
        }
    }
    return mRegistry::GetString(QString::fromLatin1(SettingsSection::Sounds), mTag, vDefault);
}

QString cSound::GetDefault(const QString& mWav) {
    return gFileSystem->BuildPath(gData->ProgramFolder(), mWav);
}

bool cSound::SetSound(const QString& mTag, const QString& mVal) {
    return mRegistry::SaveString(QString::fromLatin1(SettingsSection::Sounds), mTag, mVal);
}

void cSound::Play(SoundEvent event) {
    PlaySoundFile(GetSound(QString::fromLatin1(SoundEventOf(event).tag)));
}

void cSound::PlaySoundFile(const QString& path) {
    // A missing file, or "", is skipped without a sound or a message.
    if (gFileSystem->FileExists(path)) mSound::PlayWave(path);
}
