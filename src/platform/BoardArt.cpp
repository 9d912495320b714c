/*
 * Paints the board pictures: the marks shown in an empty pile's place and the two preview boards.
 * Each place picture is a framed, card-sized rim with a white mark; the previews fill PreviewSize
 * with a green gradient before drawing on it.
 */
#include "BoardArt.h"

#include "BackArt.h"
#include "CardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace BoardArt {

namespace {

const QColor kMark(255, 255, 255, 165);

void Frame(QPainter& p) {
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    p.setBrush(QColor(0, 0, 0, 48));
    // Inset by 1.5, so the whole width of the 1.5-pixel pen stays inside the card.
    p.drawPath(CardArt::Outline(QRectF(1.5, 1.5, CardArt::CardWidth - 3, CardArt::CardHeight - 3)));
}

void Label(QPainter& p, const QRectF& box, const QString& text, qreal pixels) {
    p.setFont(CardArt::LabelFont(pixels, text.size() > 1 ? 80 : 100));
    p.setPen(kMark);
    p.drawText(box, Qt::AlignCenter, text);
}

void Arrow(QPainter& p, QPointF tip, qreal angleDegrees, qreal size, const QColor& color) {
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    QPolygonF head;
    // The head points along the rotated x axis with its tip at the origin, so `tip` is the arrow's
    // very end.
    head << QPointF(0, 0) << QPointF(-size, -size * 0.6) << QPointF(-size, size * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
    p.restore();
}

void Board(QPainter& p, const QColor& top, const QColor& bottom) {
    const QRectF all(QPointF(0, 0), QSizeF(PreviewSize));
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(all, g);
}

} // namespace

void DrawPlace(QPainter& p, int picture) {
    if (picture < 0 || picture >= PlaceCount) return;
    const qreal w = CardArt::CardWidth, h = CardArt::CardHeight;
    p.save();
    Frame(p);
    // Pictures 0 to 12 show a rank label; 14, and any number past 16 that PlaceCount lets through,
    // get the frame alone.
    if (picture <= 12) {
        Label(p, QRectF(0, 0, w, h), CardArt::RankLabel(picture), 32);
    } else if (picture == 13) {
        // A whole run, King down to Ace, goes here.
        Label(p, QRectF(0, 8, w, 26), QStringLiteral("K"), 22);
        p.setPen(QPen(kMark, 2.5));
        p.drawLine(QPointF(w / 2, 38), QPointF(w / 2, 56));
        Arrow(p, QPointF(w / 2, 63), 90, 8, kMark);
        Label(p, QRectF(0, 62, w, 26), QStringLiteral("A"), 22);
    } else if (picture == 15) {
        const QColor red(235, 95, 80, 210);
        p.setPen(QPen(red, 4));
        p.setBrush(Qt::NoBrush);
        const QPointF c(w / 2, h / 2);
        p.drawEllipse(c, 20, 20);
        p.drawLine(c + QPointF(-14, 14), c + QPointF(14, -14));
    } else if (picture == 16) {
        const QColor green(130, 230, 120, 220);
        const QPointF c(w / 2, h / 2);
        p.setPen(QPen(green, 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 19, c.y() - 19, 38, 38), 90 * 16, 290 * 16);
        // The arc runs anticlockwise from the top round to 20 degrees; the head carries on
        // along its tangent there.
        const qreal end = 20 * M_PI / 180;
        // On screen, where y grows downward, moving anticlockwise at angle θ heads along (-sin θ,
        // -cos θ); at 20 degrees that is about (-0.34, -0.94), so the head is turned by about -110
        // degrees.
        const QPointF tangent(-std::sin(end), -std::cos(end));
        const QPointF tip = c + QPointF(19 * std::cos(end), -19 * std::sin(end)) + tangent * 6;
        Arrow(p, tip, std::atan2(tangent.y(), tangent.x()) * 180 / M_PI, 11, green);
    }
    p.restore();
}

void DrawNeutralPreview(QPainter& p) {
    Board(p, QColor(0, 96, 40), QColor(0, 52, 20));
    // Foundations along the top, a tableau of fanned piles below.
    const qreal cw = 22, ch = 30, gap = 6;
    // Eight slots and seven gaps take 218 pixels, centred across the preview.
    const qreal left = (PreviewSize.width() - 8 * cw - 7 * gap) / 2;
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(QColor(0, 0, 0, 40));
    for (int i = 0; i < 8; ++i) p.drawRoundedRect(QRectF(left + i * (cw + gap), 14, cw, ch), 2, 2);
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4 + (i * 5) % 3; ++k) {
            const QRectF card(left + i * (cw + gap), 62 + k * 11, cw, ch);
            p.setPen(QPen(QColor(80, 80, 80), 0.8));
            p.setBrush(QColor(250, 250, 248));
            p.drawRoundedRect(card, 2, 2);
        }
}

void DrawNoGamePreview(QPainter& p) {
    Board(p, QColor(0, 80, 34), QColor(0, 40, 16));
    const QPointF c(PreviewSize.width() / 2.0, PreviewSize.height() * 0.55);
    for (int i = -2; i <= 2; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 14);
        // Moves the card so its bottom middle sits on the pivot, and the five backs fan out 14
        // degrees apart above it.
        p.translate(-CardArt::CardWidth / 2.0, -CardArt::CardHeight);
        BackArt::Draw(p, 7);
        p.restore();
    }
    QRadialGradient glow(QPointF(c.x(), 72), 40);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, PreviewSize.width(), PreviewSize.height()), glow);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(QColor(0, 60, 24, 200));
    p.drawEllipse(QPointF(c.x(), c.y() + 50), 26, 26);
    p.setFont(CardArt::LabelFont(34));
    p.setPen(QColor(255, 255, 255, 230));
    // The 52 x 52 box is centred on the circle at c.y() + 50.
    p.drawText(QRectF(c.x() - 26, c.y() + 24, 52, 52), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace BoardArt
