#pragma once

#include <QString>
#include <array>
#include <functional>

// The events that can play a sound, in the order of cSound's members.
enum class SoundEvent {
    SelectDialog,
    StartGame,
    MoveCard,
    Undo,
    Redo,
    AutoPlay,
    PauseGame,
    CloseGame,
    Win,
    AddFav,
    OrgFav,
    AddPend,
    OrgPend,
    GameStat,
    SessionStat,
    HighScore,
    LogStat,
    Toolbar,
    Sounds,
    Animation,
    Background,
    Deck,
    Players,
    AutoSave,
    Hot,
    History,
    Options,
    Rules,
    Contents,
    About
};

// An event's tag (SoundTag), under which section "Sounds" keeps the path of its wave file, and
// the file it plays from the program folder while nothing is stored ("" for none).
struct SoundEventInfo {
    const char* tag;
    const char* defaultFile;
};

inline constexpr std::array<SoundEventInfo, 30> kSoundEvents{{
    {"Select", ""},       {"Start", "Start.wav"}, {"Move", "Sel.wav"},
    {"Undo", "Undo.wav"}, {"Redo", "Undo.wav"},   {"AutoPlay", "AutoPlay.wav"},
    {"Pause", ""},        {"Close", ""},          {"Win", "Win.wav"},
    {"AddFav", ""},       {"OrgFav", ""},         {"AddPend", ""},
    {"OrgPend", ""},      {"GameStat", ""},       {"SessionStat", ""},
    {"HighScore", ""},    {"LogStat", ""},        {"Toolbar", ""},
    {"Sounds", ""},       {"Animation", ""},      {"Background", ""},
    {"Deck", ""},         {"Players", ""},        {"AutoSave", ""},
    {"Hot", ""},          {"History", ""},        {"Options", ""},
    {"Rules", ""},        {"Contents", ""},       {"About", ""},
}};

static_assert(std::size_t(SoundEvent::About) + 1 == kSoundEvents.size());

constexpr const SoundEventInfo& SoundEventOf(SoundEvent event) {
    return kSoundEvents[static_cast<std::size_t>(event)];
}

// The sound of each event. Each event reads its setting and looks for its file anew, so a file
// chosen in the sounds dialog plays at the next event; an event without a file is silent.
class cSound {
public:
    void SelectDialog() { Play(SoundEvent::SelectDialog); }
    void StartGame() { Play(SoundEvent::StartGame); }
    void MoveCard() { Play(SoundEvent::MoveCard); }
    void Undo() { Play(SoundEvent::Undo); }
    void Redo() { Play(SoundEvent::Redo); }
    // Only while a game is on the board (being played, or finished and on view).
    void AutoPlay();
    void PauseGame() { Play(SoundEvent::PauseGame); }
    void CloseGame() { Play(SoundEvent::CloseGame); }
    void Win() { Play(SoundEvent::Win); }
    void AddFav() { Play(SoundEvent::AddFav); }
    void OrgFav() { Play(SoundEvent::OrgFav); }
    void AddPend() { Play(SoundEvent::AddPend); }
    void OrgPend() { Play(SoundEvent::OrgPend); }
    void GameStat() { Play(SoundEvent::GameStat); }
    void SessionStat() { Play(SoundEvent::SessionStat); }
    void HighScore() { Play(SoundEvent::HighScore); }
    void LogStat() { Play(SoundEvent::LogStat); }
    void Toolbar() { Play(SoundEvent::Toolbar); }
    void Sounds() { Play(SoundEvent::Sounds); }
    void Animation() { Play(SoundEvent::Animation); }
    void Background() { Play(SoundEvent::Background); }
    void Deck() { Play(SoundEvent::Deck); }
    void Players() { Play(SoundEvent::Players); }
    void AutoSave() { Play(SoundEvent::AutoSave); }
    void Hot() { Play(SoundEvent::Hot); }
    void History() { Play(SoundEvent::History); }
    void Options() { Play(SoundEvent::Options); }
    void Rules() { Play(SoundEvent::Rules); }
    void Contents() { Play(SoundEvent::Contents); }
    void About() { Play(SoundEvent::About); }

    // The path stored for the tag; while none is stored, the tag's default file in the program
    // folder, or "" for a tag without one. Tags compare exactly.
    QString GetSound(const QString& mTag);
    // The path of `mWav` in the program folder.
    QString GetDefault(const QString& mWav);
    // "" makes the event silent. False when the store refused the write (the player is told,
    // and the sound is as it was).
    bool SetSound(const QString& mTag, const QString& mVal);

    // The game session tells whether a game is on the board; until it does, the caller's word
    // that a card went home is taken.
    void SetGameOnBoard(std::function<bool()> query) { gameOnBoard_ = std::move(query); }

private:
    void Play(SoundEvent event);
    void PlaySoundFile(const QString& path);

    std::function<bool()> gameOnBoard_;
};

// The one sound-event object of the running program.
extern cSound* gSound;
