#pragma once

#include <QString>

// The one way a file name is built from outside text: a player's name, a game name or number
// read from a file, a name the player typed. Ordinary names come out exactly as they are, so
// files keep the names players and older versions know. Every character that could lead out
// of the folder or that a file name can't hold is written as "%" and two hex digits, and so is
// "%" itself, which makes the encoding reversible: two different names never share a file.
//
// Encoded: "/" and "\" (path separators here and on other systems), control characters
// (U+0000..U+001F, U+007F) and "%"; a name that is exactly "." or ".." has its dots encoded;
// an empty name stays empty (the caller decides what an empty name means).
QString SafeFileName(const QString& name);

// SafeFileName for a file the player names and then picks from a list (a favourite, a folder
// of favourites, a colour scheme): a leading "." is encoded too, since every list leaves out
// hidden files and such a file would never be seen again. OriginalName gives the name back.
QString ListedFileName(const QString& name);

// The name a SafeFileName result was built from. A text that holds no valid escape is
// returned as it stands.
QString OriginalName(const QString& fileName);

// Whether a name the player typed holds none of \ / : * ? " < > |, the characters a file name
// on any of the systems the files travel to can't hold.
bool IsValidName(const QString& name);
