#pragma once

#include <QIcon>
#include <QImage>
#include <QPointF>

class QPainter;

// The program's own picture: a fan of three cards, red, black and red. The splash shows it
// large; the window icon and the icon files a desktop installs are drawn from the same code.
namespace AppIcon {

// The fan pivots at `base`; `scale` 1 gives cards 60 x 86 logical pixels.
void PaintCardFan(QPainter& p, QPointF base, qreal scale);

// The fan filling a square of `size` pixels, on a transparent ground.
QImage Image(int size);

// Every size a desktop asks of a window icon.
QIcon Icon();

// The square sizes the icon files come in.
inline constexpr int Sizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace AppIcon
