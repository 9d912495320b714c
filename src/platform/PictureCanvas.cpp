/*
 * Renders a drawing callback into an image or pixmap of the logical size times the device pixel
 * ratio, tagged with that ratio so that Qt shows it at the logical size.
 */
#include "PictureCanvas.h"

#include <QPainter>
#include <cmath>

namespace PictureCanvas {

QSize Physical(QSize logical, qreal ratio) {
    // Rounds to the nearest pixel: 71 x 96 at ratio 1.5 gives 107 x 144, and a zero width still
    // gives 1.
    return QSize(std::max(1, int(std::lround(logical.width() * ratio))),
                 std::max(1, int(std::lround(logical.height() * ratio))));
}

QImage PaintImage(QSize logical, qreal ratio, const Drawing& draw, bool opaque) {
    // A zero or negative ratio counts as 1.
    if (ratio <= 0) ratio = 1;
    QImage image(Physical(logical, ratio),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // Opaque images start black and others fully transparent, so unpainted pixels are defined.
    image.fill(opaque ? Qt::black : Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    draw(painter);
    painter.end();
    return image;
}

QPixmap Paint(QSize logical, qreal ratio, const Drawing& draw, bool opaque) {
    QPixmap pixmap = QPixmap::fromImage(PaintImage(logical, ratio, draw, opaque));
    // Uses the same fallback to 1 as PaintImage.
    pixmap.setDevicePixelRatio(ratio <= 0 ? 1 : ratio);
    return pixmap;
}

} // namespace PictureCanvas
