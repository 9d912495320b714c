#pragma once

#include <QRect>

// The forms and the board are laid out in twips, 15 to one logical pixel; Qt maps logical pixels
// to the screen.
inline constexpr int kTwips = 15;

// The board: every game's layout is centred on its width, and the background covers it.
inline constexpr int kBoardWidthTwips = 15480;
inline constexpr int kBoardHeightTwips = 11205;

// A rectangle given in twips, in logical pixels.
constexpr QRect Twips(int x, int y, int w, int h) {
    return QRect(x / kTwips, y / kTwips, w / kTwips, h / kTwips);
}
