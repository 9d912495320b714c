/*
 * Draws the program's fan of cards with a painter and fits it into square images, one per icon
 * size. Image measures the fan at scale 1 and passes PaintCardFan the scale and pivot that centre
 * it in the square; Icon gathers one pixmap for each entry of Sizes.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>

namespace AppIcon {
namespace {

// The card lies wholly above its pivot (y from -120 to -34), so rotating each card about the pivot
// spreads the three like a held hand.
const QRectF kCard(-30, -120, 60, 86);
constexpr qreal kAngles[] = {-18, 0, 18};

QTransform CardTransform(QPointF base, qreal scale, qreal angle) {
    QTransform t;
    t.translate(base.x(), base.y());
    t.scale(scale, scale);
    t.rotate(angle);
    return t;
}

} // namespace

void PaintCardFan(QPainter& p, QPointF base, qreal scale) {
    const QColor marks[] = {QColor(205, 45, 45), QColor(30, 30, 40), QColor(205, 45, 45)};
    for (int i = 0; i < 3; ++i) {
        p.save();
        // Combining with the painter's transform keeps whatever transform the caller set; save and
        // restore stop the rotations piling up from card to card.
        p.setTransform(CardTransform(base, scale, kAngles[i]), true);
        p.setPen(QPen(QColor(60, 60, 70), 1.5));
        p.setBrush(QColor(252, 252, 248));
        p.drawRoundedRect(kCard, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(marks[i]);
        const QPointF c = kCard.center();
        p.drawPolygon(QPolygonF{
            {c.x(), c.y() - 18}, {c.x() + 12, c.y()}, {c.x(), c.y() + 18}, {c.x() - 12, c.y()}});
        p.restore();
    }
}

QImage Image(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size <= 0) return image;
    // The fan's outline at scale 1 around a pivot at the origin, fitted into the square.
    QRectF bounds;
    for (const qreal angle : kAngles)
        bounds |= CardTransform({}, 1, angle).map(QPolygonF(kCard)).boundingRect();
    bounds.adjust(-1, -1, 1, 1); // the pen
    const qreal scale = size / std::max(bounds.width(), bounds.height());
    const QPointF base = QPointF(size, size) / 2 - bounds.center() * scale;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintCardFan(p, base, scale);
    return image;
}

QIcon Icon() {
    QIcon icon;
    for (const int size : Sizes) icon.addPixmap(QPixmap::fromImage(Image(size)));
    return icon;
}

} // namespace AppIcon
