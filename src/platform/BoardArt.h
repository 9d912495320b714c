#pragma once

#include <QSize>

class QPainter;

// The pictures of the board's empty places and the previews shown while no real one is at
// hand, drawn by our own code.
namespace BoardArt {

constexpr int PlaceCount = 17; // pictures 0..16
// The preview picture of the selection dialog in logical pixels.
constexpr QSize PreviewSize(243, 295);

// Placeholder `picture` into 0, 0, 71 x 96: 0..12 the mark of that rank, 13 a foundation that
// takes whole runs, 14 a plain empty place, 15 a stock that cannot be redealt, 16 one that can.
// Translucent, so it shows on every background. Nothing for a number out of range.
void DrawPlace(QPainter& painter, int picture);

// A preview while the real one is not available: an empty board with the outlines of its
// places.
void DrawNeutralPreview(QPainter& painter);
// The picture shown while no game is chosen.
void DrawNoGamePreview(QPainter& painter);

} // namespace BoardArt
