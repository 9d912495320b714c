/*
 * Paints the program's built-in background scenes in code. Each scene is a function that draws
 * onto a QPainter at the board's logical size, and it sits with its display name in a fixed table
 * that Count, Name and Picture read by an index counted from 1. Picture passes the chosen function
 * to PictureCanvas::PaintImage with the board size and the requested ratio. DefaultPicture paints
 * a 128-pixel tile in the same way. Scenes paint back to front: sky gradients first, then
 * noise-driven haze or marks, then filled ridge paths for the land, each scene using its own
 * TileNoise built from a fixed seed.
 */
#include "SceneArt.h"

#include "PictureCanvas.h"
#include "TileNoise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace SceneArt {

namespace {

constexpr qreal W = BoardWidth;
constexpr qreal H = BoardHeight;

// A smooth ridge line across the board from the tile noise (which wraps, so it stays smooth).
QPainterPath Ridge(const TileNoise& noise, qreal base, qreal amplitude, int bumps, float row) {
    // The path starts at the bottom-left corner, samples every 6 pixels across, and closes along
    // the bottom, so a fill covers everything under the line.
    QPainterPath p;
    p.moveTo(0, H);
    for (int x = 0; x <= BoardWidth; x += 6) {
        const float u = float(x) / BoardWidth;
        // The line sits at `base` and rises by amplitude times twice Fractal's offset from 0.5.
        // With amplitude 40, a Fractal of 0.75 lifts it 20 pixels above base.
        p.lineTo(x, base - amplitude * (noise.Fractal(u, row, bumps, 1, 3) - 0.5) * 2);
    }
    p.lineTo(W, H);
    p.closeSubpath();
    return p;
}

void Stars(QPainter& p, const TileNoise& dice, int count, qreal bottom) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Two hashes of the same star index, with different second arguments, give independent
        // bits for place and for look.
        const std::uint32_t h = dice.Hash(std::uint32_t(i), 3);
        const std::uint32_t g = dice.Hash(std::uint32_t(i), 4);
        // The low 16 bits of h give x across the width, and the high 16 bits give y down to
        // `bottom`.
        const qreal x = (h & 0xFFFF) / 65535.0 * W;
        const qreal y = (h >> 16) / 65535.0 * bottom;
        // About one star in nine ((g >> 8) % 9 == 0) gets the wider spread, so its radius runs
        // from 0.4 to 2.2 rather than 0.4 to 1.2. Alpha runs from 110 to 254.
        const qreal r = 0.4 + (g & 0xFF) / 255.0 * ((g >> 8) % 9 == 0 ? 1.8 : 0.8);
        p.setBrush(QColor(255, 250, 235, 110 + int((g >> 16) % 145)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void StarryNight(QPainter& p) {
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(6, 10, 34));
    sky.setColorAt(0.6, QColor(24, 36, 92));
    sky.setColorAt(1, QColor(70, 58, 120));
    p.fillRect(QRectF(0, 0, W, H), sky);
    const TileNoise n(101);
    // The milky way: a soft diagonal band of light.
    QImage haze(BoardWidth / 4, BoardHeight / 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < haze.height(); ++y)
        for (int x = 0; x < haze.width(); ++x) {
            const float u = float(x) / haze.width(), v = float(y) / haze.height();
            // d is the distance in v from the line v = 0.85 - 0.7u, measured in units of 0.18. The
            // band runs from v = 0.85 at the left edge to 0.15 at the right, and pixels more than
            // 0.18 away get no haze.
            const float d = std::fabs(v - (0.85f - 0.7f * u)) / 0.18f;
            const float a = std::max(0.0f, 1 - d) * n.Fractal(u, v, 8, 6, 4);
            const int alpha = std::clamp(int(a * 150), 0, 255);
            // The image is premultiplied, so the colour must be premultiplied by its alpha before
            // it is stored.
            haze.setPixel(x, y, qPremultiply(qRgba(200, 205, 255, alpha)));
        }
    // The quarter-size haze is stretched over the whole board, which softens it further.
    p.drawImage(QRectF(0, 0, W, H), haze);
    Stars(p, n, 700, H * 0.85);
    QRadialGradient glow(QPointF(W * 0.8, H * 0.2), 90);
    glow.setColorAt(0, QColor(255, 250, 220, 120));
    glow.setColorAt(1, QColor(255, 250, 220, 0));
    p.fillRect(QRectF(0, 0, W, H), glow);
    // Stars left the pen at NoPen, so the moon is drawn without an outline.
    p.setBrush(QColor(250, 246, 224));
    p.drawEllipse(QPointF(W * 0.8, H * 0.2), 34, 34);
    // The far ridge is lighter and higher, at 0.86 H. The near one, painted after it, is darker
    // and lower.
    p.fillPath(Ridge(n, H * 0.86, 40, 5, 0.3f), QColor(12, 14, 30));
    p.fillPath(Ridge(n, H * 0.93, 22, 9, 0.7f), QColor(4, 6, 14));
}

void RollingHills(QPainter& p) {
    QLinearGradient sky(0, 0, 0, H * 0.6);
    sky.setColorAt(0, QColor(70, 140, 215));
    sky.setColorAt(1, QColor(214, 234, 246));
    p.fillRect(QRectF(0, 0, W, H), sky);
    QRadialGradient sun(QPointF(W * 0.22, H * 0.22), 120);
    sun.setColorAt(0, QColor(255, 252, 225));
    sun.setColorAt(0.25, QColor(255, 244, 190));
    sun.setColorAt(1, QColor(255, 244, 190, 0));
    p.fillRect(QRectF(0, 0, W, H), sun);
    const TileNoise n(202);
    const QColor greens[] = {QColor(120, 168, 120), QColor(88, 150, 72), QColor(60, 124, 50),
                             QColor(38, 96, 38)};
    // Hills go from back to front. Each is lower, flatter and bumpier than the one behind it and
    // uses another noise row. For example, i = 3 gives a base of 0.85 H, an amplitude of 32 and 5
    // bumps.
    for (int i = 0; i < 4; ++i) {
        QLinearGradient g(0, H * (0.45 + i * 0.12), 0, H);
        g.setColorAt(0, greens[i].lighter(115));
        g.setColorAt(1, greens[i].darker(125));
        p.fillPath(Ridge(n, H * (0.52 + i * 0.11), 50 - i * 6, 2 + i, 0.2f + i * 0.2f), g);
    }
}

void SeaShore(QPainter& p) {
    const qreal horizon = H * 0.42, shore = H * 0.72;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(255, 170, 110));
    sky.setColorAt(1, QColor(255, 226, 170));
    p.fillRect(QRectF(0, 0, W, horizon), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 200));
    p.drawEllipse(QPointF(W * 0.65, horizon - 30), 46, 46);
    QLinearGradient sea(0, horizon, 0, shore);
    sea.setColorAt(0, QColor(40, 110, 160));
    sea.setColorAt(1, QColor(20, 150, 170));
    p.fillRect(QRectF(0, horizon, W, H - horizon), sea);
    const TileNoise n(303);
    // depth runs from about 0 at the horizon to about 1 at the shore, so nearer streaks are
    // longer, wider and more opaque. Halfway down, a streak is 60 pixels long, 1.75 wide and has
    // alpha 130.
    for (int i = 0; i < 140; ++i) {
        const std::uint32_t h = n.Hash(std::uint32_t(i), 9);
        const qreal y = horizon + 4 + (h & 0xFFFF) / 65535.0 * (shore - horizon - 8);
        const qreal depth = (y - horizon) / (shore - horizon);
        const qreal x = (h >> 16) / 65535.0 * W;
        const qreal len = 20 + depth * 80;
        p.setPen(QPen(QColor(230, 245, 250, 90 + int(depth * 80)), 1 + depth * 1.5));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    // Foam, then wet sand, then the dry beach, each edge following the same wavy line.
    p.fillPath(Ridge(n, shore - 2, 8, 4, 0.5f), QColor(236, 246, 246));
    // The bases at -2, +2 and +10 from the shore leave a 4-pixel band of foam and an 8-pixel band
    // of wet sand, each covered in part by the next fill.
    p.fillPath(Ridge(n, shore + 2, 8, 4, 0.5f), QColor(196, 180, 140));
    QLinearGradient sand(0, shore, 0, H);
    sand.setColorAt(0, QColor(236, 214, 168));
    sand.setColorAt(1, QColor(206, 176, 120));
    p.fillPath(Ridge(n, shore + 10, 8, 4, 0.5f), sand);
}

void Dunes(QPainter& p) {
    QLinearGradient sky(0, 0, 0, H * 0.55);
    sky.setColorAt(0, QColor(46, 86, 160));
    sky.setColorAt(1, QColor(250, 196, 130));
    p.fillRect(QRectF(0, 0, W, H), sky);
    const TileNoise n(404);
    const QColor sand[] = {QColor(214, 150, 90), QColor(226, 168, 100), QColor(200, 128, 70),
                           QColor(232, 180, 112)};
    for (int i = 0; i < 4; ++i) {
        const QPainterPath dune =
            Ridge(n, H * (0.55 + i * 0.12), 60 - i * 8, 2 + i % 2, 0.15f + i * 0.21f);
        // The gradient runs diagonally to the bottom-right corner, so each dune darkens towards
        // the right.
        QLinearGradient g(0, H * (0.45 + i * 0.12), W, H);
        g.setColorAt(0, sand[i].lighter(112));
        g.setColorAt(1, sand[i].darker(130));
        p.fillPath(dune, g);
    }
}

void Mosaic(QPainter& p) {
    p.fillRect(QRectF(0, 0, W, H), QColor(14, 70, 78));
    // Rows of art-deco fans, each row half a fan across from the one below.
    constexpr qreal r = 24;
    int row = 0;
    // Rows are drawn from below the board upward, 18 pixels apart. Each later row covers the lower
    // part of the fans it overlaps, and the loop runs past both edges so the board has no gaps.
    for (qreal y = H + r; y > -r; y -= r * 0.75, ++row)
        for (qreal x = (row % 2 ? r : 0) - r; x < W + 2 * r; x += 2 * r) {
            const QRectF box(x - r, y - r, 2 * r, 2 * r);
            p.setPen(Qt::NoPen);
            p.setBrush(row % 3 == 0 ? QColor(20, 96, 104) : QColor(16, 82, 90));
            // Qt angles count sixteenths of a degree from three o'clock counterclockwise, so 180 *
            // 16 draws the upper half.
            p.drawPie(box, 0, 180 * 16);
            p.setBrush(Qt::NoBrush);
            for (int k = 1; k <= 3; ++k) {
                p.setPen(QPen(QColor(212, 175, 90, 200 - k * 40), 1.4));
                // The inner arcs have radii r/3.5, 2r/3.5 and 3r/3.5 (about 6.9, 13.7 and 20.6),
                // and their alpha fades from 160 to 80 going outward.
                const qreal s = r * k / 3.5;
                p.drawArc(QRectF(x - s, y - s, 2 * s, 2 * s), 0, 180 * 16);
            }
            p.setPen(QPen(QColor(230, 196, 110), 1.6));
            p.drawArc(box, 0, 180 * 16);
        }
}

struct Scene {
    const char* name;
    void (*paint)(QPainter&);
};

// The order of this table fixes the indices: Name(1) is "Starry Night", and Count grows with each
// entry added.
constexpr std::array<Scene, 5> kScenes = {{
    {"Starry Night", StarryNight},
    {"Rolling Hills", RollingHills},
    {"Sea Shore", SeaShore},
    {"Desert Dunes", Dunes},
    {"Art Deco", Mosaic},
}};

} // namespace

int Count() {
    return int(kScenes.size());
}

QString Name(int index) {
    return index >= 1 && index <= Count() ? QString::fromLatin1(kScenes[index - 1].name)
                                          : QString();
}

QImage Picture(int index, qreal ratio) {
    // Index 0 or Count() + 1 gives a null image.
    if (index < 1 || index > Count()) return {};
    return PictureCanvas::PaintImage(QSize(BoardWidth, BoardHeight), ratio,
                                     kScenes[index - 1].paint, true);
}

QImage DefaultPicture() {
    constexpr int size = 128;
    QImage image = PictureCanvas::PaintImage(
        QSize(size, size), 1,
        [](QPainter& p) {
            QRadialGradient g(QPointF(size / 2.0, size / 2.0), size * 0.75);
            g.setColorAt(0, QColor(22, 112, 64));
            g.setColorAt(1, QColor(10, 78, 44));
            p.fillRect(QRectF(0, 0, size, size), g);
            // A diamond of gold thread whose corners meet those of the next copy.
            p.setPen(QPen(QColor(214, 186, 104, 170), 1.5));
            p.setBrush(Qt::NoBrush);
            QPolygonF d;
            // The diamond's corners sit at the midpoints of the tile's edges, so copies placed
            // side by side join into a lattice.
            d << QPointF(size / 2.0, 0) << QPointF(size, size / 2.0) << QPointF(size / 2.0, size)
              << QPointF(0, size / 2.0) << QPointF(size / 2.0, 0);
            p.drawPolyline(d);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(214, 186, 104, 200));
            p.drawEllipse(QPointF(size / 2.0, size / 2.0), 6, 6);
            // Each corner dot is cut into a quarter by the tile's edges, and four neighbouring
            // copies make it whole.
            for (const QPointF& c :
                 {QPointF(0, 0), QPointF(size, 0), QPointF(0, size), QPointF(size, size)})
                p.drawEllipse(c, 4, 4);
        },
        true);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace SceneArt
