#pragma once

#include <QString>

// A text from outside the program (a setting, a file, a typed name) as a box or a list shows
// it: whole when it has at most `most` characters, else its first `kept` ones (`most` when 0),
// "…" and its length in characters. Laid out whole, a text of a megabyte held the program for
// seconds before its box came up, and a game number of hundreds of digits made a list wider
// than the screen.
QString ShownText(const QString& text, int most = 64, int kept = 0);
