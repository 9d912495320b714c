#pragma once

#include <QString>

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
// player's are added after them. False (nothing changed) when OldName is not listed; when the
// score file can't follow, that is reported and the player keeps the old name.
bool Rename(const QString& OldName, const QString& NewName);

// Finishes a rename that was stored but whose score file had not followed yet (the program was
// killed in between): the file follows now, or the rename is undone. The start-up runs it
// before anything reads a result.
void FinishRename();

// Empties the player's slot, closes the gap and deletes its score file. False when the name is
// not listed; a score file that can't be deleted is reported.
bool Delete(const QString& name);

} // namespace mPlayers
