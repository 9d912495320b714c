#pragma once

#include <QString>
#include <functional>

// The player slots as the players dialogs change them: names kept in consecutive slots from 1,
// each player's score file following a rename or a deletion.
namespace mPlayers {

// The first slot 1..20 holding exactly `name` (case and blanks count); for an empty name the
// first free slot. 0 when there is none.
int FindSlot(const QString& name);

// Puts a new player into the first free slot. The name is looked for, the slot found and the
// name written in one transaction, so that two copies adding players at once never take the
// same slot. False, with nothing stored, when the name is listed already, no slot is free or
// the write failed (which the store reports).
bool Add(const QString& name);

// Closes the gap that emptying one slot leaves: every name below it moves up by one. All or
// nothing; false when a write failed.
bool CompactPlayers();

// Gives the player in OldName's slot the new name, keeps it current when it was, and renames its
// score file. When a file of the new name is already there, its results are kept and the old
// player's are added after them. The score files' lock is waited for once, before anything is
// stored. False (nothing changed) when OldName is not listed, NewName is listed already (another
// copy may have added it) or the lock can't be had; when the score file can't follow, that is
// reported and the player keeps the old name, unless some of its results have moved already:
// then the rename stands, and a later start finishes it.
bool Rename(const QString& OldName, const QString& NewName);

// Finishes a rename that was stored but whose score file had not followed yet (the program was
// killed in between), and any join of two score files a kill left. The start-up runs it before
// anything reads a result; it does not wait for the score files' lock: when another copy holds
// it, what is left is left for a later start, and the player is told.
void FinishRename();

// Runs `change` (a change of score files: a deletion, Clear Statistics) under the score files'
// lock, with every join a kill left finished first, so that no note of a join outlives the file
// it joins into. False, with `error` saying why and nothing run, when the lock is kept by
// another copy or a join could not be finished.
bool ChangeScoreFiles(const std::function<void()>& change, QString* error);

// What the player is told when the current player is to be deleted.
QString CurrentPlayerText(const QString& name);

// Empties the player's slot, closes the gap and deletes its score file, unless it is the current
// player (told with CurrentPlayerText; the store decides, as it is at that moment). False when
// the name is not listed, is current or the score files' lock can't be had (told); a score file
// that can't be deleted is reported.
bool Delete(const QString& name);

} // namespace mPlayers
