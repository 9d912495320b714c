#pragma once

#include "Twips.h"

#include <QImage>
#include <QString>

// The background pictures the program ships, painted by our own code at the board's size so a
// tiled one covers the board once and a centred one fills it. Indices count from 1.
namespace SceneArt {

// The board in logical pixels.
constexpr int BoardWidth = kBoardWidthTwips / kTwips;
constexpr int BoardHeight = kBoardHeightTwips / kTwips;

int Count();
// "" for an index out of range.
QString Name(int index);
// Picture `index` at `ratio`; a null image when out of range.
QImage Picture(int index, qreal ratio);

// The default picture: a small tile that can be saved as a bitmap file and tiles seamlessly.
QImage DefaultPicture();

} // namespace SceneArt
