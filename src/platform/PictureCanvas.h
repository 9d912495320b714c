#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

// Draws a picture in logical pixels at a device pixel ratio: the painter the drawing gets is
// scaled, antialiased and works on a transparent surface of `logical` x `ratio` pixels, so the
// same drawing code gives crisp pictures on every screen.
namespace PictureCanvas {

using Drawing = std::function<void(QPainter&)>;

QImage PaintImage(QSize logical, qreal ratio, const Drawing& draw, bool opaque = false);
QPixmap Paint(QSize logical, qreal ratio, const Drawing& draw, bool opaque = false);

// Physical pixels of `logical` at `ratio`, never below one.
QSize Physical(QSize logical, qreal ratio);

} // namespace PictureCanvas
