/*
 * Draws the sixteen card backs from a table that gives each a group, a pattern and two colours.
 * Draw looks a back up by its 1-based index, paints the white card, clips to a rounded inner field
 * and hands the painter to that back's pattern routine, which covers the field with the base
 * colour or a gradient and then draws in ink; the clip trims whatever runs past the field. Draw
 * then strokes a faint edge round the field, and its save and restore undo the pens, brushes and
 * clip the routines leave behind.
 */
#include "BackArt.h"

#include "CardArt.h"
#include "TileNoise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace BackArt {

namespace {

enum class Pattern {
    Checks,
    Argyle,
    Frames,
    Stripes,
    Tartan,
    Rosette,
    Lattice,
    Dots,
    Waves,
    Chevrons,
    Scales,
    Honeycomb,
    Starry,
    Sunburst,
    Mountains,
    Sea
};

// group counts from 1 into kGroups; base is the ground colour and ink the pattern's colour, though
// several routines add fixed colours of their own.
struct Back {
    int group;
    Pattern pattern;
    QRgb base;
    QRgb ink;
};

constexpr std::array<const char*, 3> kGroups = {"Classic", "Patterns", "Scenes"};

// Back 7 is the one a new player sees first: the classic blue lattice.
constexpr std::array<Back, 16> kBacks = {{
    {1, Pattern::Checks, 0xFFB3202A, 0xFFF3E6D0},
    {1, Pattern::Argyle, 0xFF1E6B3A, 0xFF0F4424},
    {1, Pattern::Frames, 0xFF6E1429, 0xFFD9B45A},
    {1, Pattern::Stripes, 0xFF1C2F63, 0xFFB8C4DC},
    {1, Pattern::Tartan, 0xFF1F4D2E, 0xFFB0262E},
    {1, Pattern::Rosette, 0xFF1B1B1F, 0xFFD4AF37},
    {1, Pattern::Lattice, 0xFF1F4FA8, 0xFFD6E2F7},
    {2, Pattern::Dots, 0xFF0F7C7A, 0xFFE9F7F2},
    {2, Pattern::Waves, 0xFF1565C0, 0xFF7FD3F5},
    {2, Pattern::Chevrons, 0xFFE07A1F, 0xFF6B3410},
    {2, Pattern::Scales, 0xFF5B2A86, 0xFFC9A7E8},
    {2, Pattern::Honeycomb, 0xFFF0B429, 0xFF8A5A00},
    {3, Pattern::Starry, 0xFF0B1640, 0xFFFFF4C2},
    {3, Pattern::Sunburst, 0xFFF26B1D, 0xFFFFD34D},
    {3, Pattern::Mountains, 0xFF7FB2E5, 0xFF3B4A6B},
    {3, Pattern::Sea, 0xFF8ED1F0, 0xFF0C5A8A},
}};

// The patterned area: the card inset 4.5 on each side, 62 x 87 on the 71 x 96 card, leaving a
// white rim around it.
const QRectF kField(4.5, 4.5, CardArt::CardWidth - 9, CardArt::CardHeight - 9);

QColor Shade(QRgb c, int alpha) {
    QColor q = QColor::fromRgb(c);
    q.setAlpha(alpha);
    return q;
}

void Checks(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    p.save();
    // Rotated 45 degrees about the field's centre, the 24 x 24 grid of 5-pixel squares is 120
    // pixels across; its half-width of 60 passes the field's half-diagonal of about 53, so it
    // reaches every corner.
    p.translate(kField.center());
    p.rotate(45);
    constexpr qreal s = 5;
    for (int i = -12; i < 12; ++i)
        for (int j = -12; j < 12; ++j)
            if ((i + j) % 2 == 0) p.fillRect(QRectF(i * s, j * s, s, s), QColor::fromRgb(b.ink));
    p.restore();
}

void Argyle(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    constexpr qreal w = 21, h = 29.33;
    for (int row = -1; row < 5; ++row)
        for (int col = -1; col < 5; ++col) {
            if ((row + col) % 2 == 0) continue;
            const QPointF c(kField.left() + col * w / 2 * 2 + (row % 2 ? w / 2 : 0),
                            kField.top() + row * h / 2);
            QPolygonF d;
            d << QPointF(c.x(), c.y() - h / 2) << QPointF(c.x() + w / 2, c.y())
              << QPointF(c.x(), c.y() + h / 2) << QPointF(c.x() - w / 2, c.y());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(b.ink));
            p.drawPolygon(d);
        }
    QPen thread(QColor(236, 220, 160), 0.8, Qt::DashLine);
    p.setPen(thread);
    // Each thread crosses the field's height while moving kField.height() * w / h sideways, the
    // slope of the diamonds' edges, so the dashed lines run parallel to them; starting k at -4
    // puts lines left of the field so the leaning ones still reach its left part.
    for (int k = -4; k < 8; ++k) {
        const qreal x0 = kField.left() + k * w;
        p.drawLine(QPointF(x0, kField.top()),
                   QPointF(x0 + kField.height() * w / (2 * h) * 2, kField.bottom()));
        p.drawLine(QPointF(x0, kField.top()),
                   QPointF(x0 - kField.height() * w / (2 * h) * 2, kField.bottom()));
    }
}

void Frames(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    p.setBrush(Qt::NoBrush);
    // Six rounded frames inset 3, 8, 13, 18, 23 and 28, thick and thin in turn.
    for (int i = 0; i < 6; ++i) {
        const qreal inset = 3 + i * 5;
        p.setPen(QPen(QColor::fromRgb(b.ink), i % 2 ? 0.8 : 1.6));
        p.drawRoundedRect(kField.adjusted(inset, inset, -inset, -inset), 2, 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(b.ink));
    const QPointF c = kField.center();
    QPolygonF star;
    // Sixteen points alternating between radius 9 and 3.5 make an eight-pointed star; the vertical
    // is stretched by 1.3, and i = 0 puts a long point straight up.
    for (int i = 0; i < 16; ++i) {
        const qreal r = i % 2 ? 3.5 : 9.0;
        const qreal a = i * M_PI / 8;
        star << QPointF(c.x() + r * std::sin(a), c.y() - r * 1.3 * std::cos(a));
    }
    p.drawPolygon(star);
}

void Stripes(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    p.setPen(QPen(QColor::fromRgb(b.ink), 2.6));
    // Each line climbs the field's height over the same width, at 45 degrees; starting x at
    // -height lets lines that begin left of the field still cross it.
    for (qreal x = -kField.height(); x < kField.width() + 4; x += 8)
        p.drawLine(QPointF(kField.left() + x, kField.bottom()),
                   QPointF(kField.left() + x + kField.height(), kField.top()));
    p.setPen(QPen(Shade(b.ink, 110), 0.8));
    for (qreal x = -kField.height() + 4; x < kField.width() + 4; x += 8)
        p.drawLine(QPointF(kField.left() + x, kField.bottom()),
                   QPointF(kField.left() + x + kField.height(), kField.top()));
}

void Tartan(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    const QColor wide = Shade(b.ink, 150);
    const QColor fine = QColor(240, 210, 90, 190);
    const QColor dark = QColor(10, 20, 40, 110);
    // Bands at 2, 16, 30, 44 and 58 run both ways; being translucent, they darken where they
    // cross, as woven checks do.
    for (int i = 0; i < 5; ++i) {
        const qreal at = 2 + i * 14;
        p.fillRect(QRectF(kField.left() + at, kField.top(), 6, kField.height()), wide);
        p.fillRect(QRectF(kField.left(), kField.top() + at, kField.width(), 6), wide);
        p.fillRect(QRectF(kField.left() + at + 9, kField.top(), 1.2, kField.height()), fine);
        p.fillRect(QRectF(kField.left(), kField.top() + at + 9, kField.width(), 1.2), fine);
        p.fillRect(QRectF(kField.left() + at + 2, kField.top(), 2, kField.height()), dark);
        p.fillRect(QRectF(kField.left(), kField.top() + at + 2, kField.width(), 2), dark);
    }
}

// Each petal is an ellipse r long and 0.44 r wide standing on the centre; rotating 360 / n after
// each one leaves the painter back where it began once all n are drawn.
void Petals(QPainter& p, QPointF c, qreal r, int n, const QColor& ink) {
    p.save();
    p.translate(c);
    p.setPen(QPen(ink, 0.9));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        p.drawEllipse(QRectF(-r * 0.22, -r, r * 0.44, r));
        p.rotate(360.0 / n);
    }
    p.drawEllipse(QPointF(0, 0), r * 0.18, r * 0.18);
    p.restore();
}

void Rosette(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    const QColor ink = QColor::fromRgb(b.ink);
    Petals(p, kField.center(), 22, 12, ink);
    p.setPen(QPen(ink, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kField.center(), 25, 25);
    // Rosettes centred on the field's corners show only a quarter each inside the clip.
    for (const QPointF& corner :
         {kField.topLeft(), kField.topRight(), kField.bottomLeft(), kField.bottomRight()})
        Petals(p, corner, 13, 12, ink);
    p.drawRect(kField.adjusted(2, 2, -2, -2));
}

void Lattice(QPainter& p, const Back& b) {
    QLinearGradient g(kField.topLeft(), kField.bottomRight());
    g.setColorAt(0, QColor::fromRgb(b.base).lighter(125));
    g.setColorAt(1, QColor::fromRgb(b.base).darker(115));
    p.fillRect(kField, g);
    p.setPen(QPen(Shade(b.ink, 200), 0.9));
    constexpr qreal s = 7;
    for (qreal x = -kField.height(); x < kField.width() + s; x += s) {
        p.drawLine(QPointF(kField.left() + x, kField.top()),
                   QPointF(kField.left() + x + kField.height(), kField.bottom()));
        p.drawLine(QPointF(kField.left() + x, kField.bottom()),
                   QPointF(kField.left() + x + kField.height(), kField.top()));
    }
    p.setPen(QPen(QColor::fromRgb(b.ink), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kField.adjusted(3, 3, -3, -3));
}

void Dots(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(b.ink));
    constexpr qreal s = 9;
    int row = 0;
    // Rows 9 * 0.866 apart, about 9 times the square root of 3 over 2, with odd rows shifted half
    // a pitch, put every dot 9 pixels from its six neighbours.
    for (qreal y = kField.top() + 3; y < kField.bottom() + s; y += s * 0.866, ++row)
        for (qreal x = kField.left() + (row % 2 ? s / 2 : 0); x < kField.right() + s; x += s)
            p.drawEllipse(QPointF(x, y), 2.3, 2.3);
}

void Waves(QPainter& p, const Back& b) {
    QLinearGradient g(kField.topLeft(), kField.bottomLeft());
    g.setColorAt(0, QColor::fromRgb(b.base).darker(130));
    g.setColorAt(1, QColor::fromRgb(b.base));
    p.fillRect(kField, g);
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 14; ++row) {
        QPainterPath wave;
        const qreal y0 = kField.top() + 2 + row * 6.6;
        wave.moveTo(kField.left() - 2, y0);
        // Each wave is sampled every 1.5 pixels; the phase grows by 0.9 per row so neighbouring
        // waves don't line up.
        for (qreal x = 0; x <= kField.width() + 4; x += 1.5)
            wave.lineTo(kField.left() - 2 + x, y0 + 2.2 * std::sin(x / 5.0 + row * 0.9));
        p.setPen(QPen(Shade(b.ink, row % 2 ? 140 : 230), row % 2 ? 0.9 : 1.6));
        p.drawPath(wave);
    }
}

void Chevrons(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    // Miter joins keep the zigzag's points sharp; flat caps stop the line running past its end
    // points.
    p.setPen(QPen(QColor::fromRgb(b.ink), 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Rows start 6 above the field and run past its bottom, so the zigzags cover both edges.
    for (qreal y = kField.top() - 6; y < kField.bottom() + 8; y += 9) {
        QPolygonF zig;
        for (int i = 0; i <= 8; ++i)
            zig << QPointF(kField.left() - 4 + i * 9.5, y + (i % 2 ? 5 : 0));
        p.drawPolyline(zig);
    }
}

void Scales(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    constexpr qreal r = 6;
    int row = 0;
    // Rows are drawn from the bottom up, each 0.9 r above the last, so every higher row is painted
    // over the tops of the scales below it and the scales overlap.
    for (qreal y = kField.bottom() + r; y > kField.top() - 2 * r; y -= r * 0.9, ++row)
        for (qreal x = kField.left() + (row % 2 ? r : 0) - r; x < kField.right() + r; x += 2 * r) {
            // The gradient's centre sits 0.4 r above the scale's own, so the ink colour lights the
            // scale's upper part.
            QRadialGradient g(QPointF(x, y - r * 0.4), r * 1.2);
            g.setColorAt(0, QColor::fromRgb(b.ink));
            g.setColorAt(1, QColor::fromRgb(b.base));
            p.setBrush(g);
            p.setPen(QPen(QColor::fromRgb(b.base).darker(140), 0.8));
            p.drawEllipse(QPointF(x, y), r, r);
        }
}

void Honeycomb(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    constexpr qreal r = 5.5;
    const qreal w = r * std::sqrt(3.0);
    p.setPen(QPen(QColor::fromRgb(b.ink), 1.2));
    p.setBrush(QColor::fromRgb(b.base).lighter(112));
    int row = 0;
    for (qreal y = kField.top(); y < kField.bottom() + r; y += r * 1.5, ++row)
        for (qreal x = kField.left() + (row % 2 ? w / 2 : 0); x < kField.right() + w; x += w) {
            QPolygonF hex;
            for (int i = 0; i < 6; ++i) {
                const qreal a = M_PI / 6 + i * M_PI / 3;
                hex << QPointF(x + r * std::cos(a), y + r * std::sin(a));
            }
            p.drawPolygon(hex);
        }
}

void Starry(QPainter& p, const Back& b) {
    QLinearGradient g(kField.topLeft(), kField.bottomLeft());
    g.setColorAt(0, QColor::fromRgb(b.base));
    g.setColorAt(1, QColor(38, 60, 130));
    p.fillRect(kField, g);
    // The stars are placed from hashes of a fixed seed, 7, and the star's number.
    const TileNoise dice(7);
    p.setPen(Qt::NoPen);
    for (std::uint32_t i = 0; i < 46; ++i) {
        // The low byte places x, the next byte places y, bits 16 and 17 add 0 to 0.75 to a radius
        // of 0.35, and the masked bits from 20 add at most 99 to an alpha of 150.
        const std::uint32_t h = dice.Hash(i, 1);
        const qreal x = kField.left() + (h & 0xFF) / 255.0 * kField.width();
        const qreal y = kField.top() + ((h >> 8) & 0xFF) / 255.0 * kField.height();
        const qreal r = 0.35 + ((h >> 16) & 0x3) * 0.25;
        p.setBrush(Shade(b.ink, 150 + int((h >> 20) & 0x63)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // A crescent moon: the moon with the sky's colour bitten out of it.
    const QPointF moon(kField.center().x() + 8, kField.top() + 22);
    QPainterPath crescent;
    crescent.addEllipse(moon, 11, 11);
    QPainterPath bite;
    // The bite is a little smaller and shifted up and to the right, so the crescent's lit side is
    // at the lower left.
    bite.addEllipse(moon + QPointF(5, -3), 9.5, 9.5);
    p.fillPath(crescent.subtracted(bite), QColor::fromRgb(b.ink));
}

void Sunburst(QPainter& p, const Back& b) {
    p.fillRect(kField, QColor::fromRgb(b.base));
    const QPointF c = kField.center();
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(b.ink, 170));
    // Twelve rays, every other one of 24 slices of 15 degrees; their length of 80 passes the
    // field's half-diagonal, so each reaches the clip.
    for (int i = 0; i < 24; i += 2) {
        const qreal a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
        QPolygonF ray;
        ray << c << c + QPointF(80 * std::cos(a0), 80 * std::sin(a0))
            << c + QPointF(80 * std::cos(a1), 80 * std::sin(a1));
        p.drawPolygon(ray);
    }
    QRadialGradient sun(c, 14);
    sun.setColorAt(0, QColor(255, 252, 220));
    sun.setColorAt(0.7, QColor::fromRgb(b.ink));
    sun.setColorAt(1, QColor::fromRgb(b.ink).darker(115));
    p.setBrush(sun);
    p.setPen(QPen(QColor(190, 70, 10), 1.0));
    p.drawEllipse(c, 13, 13);
}

void Mountains(QPainter& p, const Back& b) {
    QLinearGradient sky(kField.topLeft(), kField.bottomLeft());
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.65, QColor::fromRgb(b.base));
    sky.setColorAt(1, QColor(250, 214, 170));
    p.fillRect(kField, sky);
    p.setPen(Qt::NoPen);
    // The ranges use fixed y values in card coordinates and are painted from far to near, each
    // over the last.
    const qreal l = kField.left(), r = kField.right(), bot = kField.bottom();
    QPolygonF far;
    far << QPointF(l, bot) << QPointF(l, 52) << QPointF(l + 14, 38) << QPointF(l + 24, 46)
        << QPointF(l + 40, 24) << QPointF(l + 52, 40) << QPointF(r, 30) << QPointF(r, bot);
    p.setBrush(QColor::fromRgb(b.ink).lighter(150));
    p.drawPolygon(far);
    // The cap starts on the far range's highest peak, at (l + 40, 24).
    QPolygonF snow;
    snow << QPointF(l + 40, 24) << QPointF(l + 46.4, 32.5) << QPointF(l + 42, 31)
         << QPointF(l + 38, 34) << QPointF(l + 34.5, 31.8);
    p.setBrush(QColor(248, 250, 255));
    p.drawPolygon(snow);
    QPolygonF near;
    near << QPointF(l, bot) << QPointF(l, 62) << QPointF(l + 20, 50) << QPointF(l + 36, 66)
         << QPointF(l + 50, 56) << QPointF(r, 68) << QPointF(r, bot);
    p.setBrush(QColor::fromRgb(b.ink));
    p.drawPolygon(near);
    QPolygonF valley;
    valley << QPointF(l, bot) << QPointF(l, 78) << QPointF(l + 30, 72) << QPointF(r, 80)
           << QPointF(r, bot);
    p.setBrush(QColor(34, 92, 52));
    p.drawPolygon(valley);
}

void Sea(QPainter& p, const Back& b) {
    QLinearGradient sky(kField.topLeft(), QPointF(kField.left(), 46));
    sky.setColorAt(0, QColor(250, 190, 120));
    sky.setColorAt(1, QColor::fromRgb(b.base));
    // The sky covers the field down to the horizon at y 46, and the sea runs from there to the
    // bottom.
    p.fillRect(QRectF(kField.left(), kField.top(), kField.width(), 46 - kField.top()), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 150));
    // The sun's disc reaches y 49, so the sea painted next hides its lower part and it sits on the
    // horizon.
    p.drawEllipse(QPointF(kField.left() + 18, 40), 9, 9);
    QLinearGradient sea(QPointF(0, 46), kField.bottomLeft());
    sea.setColorAt(0, QColor::fromRgb(b.ink).lighter(140));
    sea.setColorAt(1, QColor::fromRgb(b.ink).darker(140));
    p.fillRect(QRectF(kField.left(), 46, kField.width(), kField.bottom() - 46), sea);
    p.setPen(QPen(QColor(220, 240, 255, 170), 0.9));
    for (int row = 0; row < 7; ++row) {
        const qreal y = 50 + row * 5.5;
        for (qreal x = kField.left() + (row % 2) * 5; x < kField.right(); x += 10)
            p.drawArc(QRectF(x, y, 7, 3), 0, 180 * 16);
    }
    // A sailing boat on the horizon.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    // The boat uses absolute card coordinates, with its hull resting on the horizon from y 45 to
    // 49.
    QPolygonF sail;
    sail << QPointF(47, 28) << QPointF(47, 44) << QPointF(37, 44);
    p.drawPolygon(sail);
    QPolygonF jib;
    jib << QPointF(48.5, 31) << QPointF(48.5, 44) << QPointF(55, 44);
    p.drawPolygon(jib);
    p.setBrush(QColor(110, 50, 30));
    QPolygonF hull;
    hull << QPointF(35, 45) << QPointF(58, 45) << QPointF(54, 49) << QPointF(39, 49);
    p.drawPolygon(hull);
}

} // namespace

int Count() {
    return int(kBacks.size());
}

// Indices count from 1: Group(7) reads kBacks[6] and gives 1, while 0, negatives and 17 give 0.
int Group(int index) {
    return index >= 1 && index <= Count() ? kBacks[index - 1].group : 0;
}

// The names follow kGroups in order, so group g is named by entry g - 1.
QStringList GroupNames() {
    QStringList names;
    for (const char* g : kGroups) names << QString::fromLatin1(g);
    return names;
}

void Draw(QPainter& p, int index) {
    if (index < 1 || index > Count()) return;
    const Back& b = kBacks[index - 1];
    // Inset by half a pixel so the 1-pixel pen falls on whole pixels.
    const QRectF card(0.5, 0.5, CardArt::CardWidth - 1, CardArt::CardHeight - 1);
    p.save();
    p.setPen(QPen(QColor(96, 96, 100), 1.0));
    p.setBrush(QColor(252, 252, 250));
    p.drawPath(CardArt::Outline(card));
    // The pattern routines paint past the field freely; this rounded clip of radius 3 trims them.
    p.setClipPath(CardArt::Outline(kField, 3));
    switch (b.pattern) {
    case Pattern::Checks:
        Checks(p, b);
        break;
    case Pattern::Argyle:
        Argyle(p, b);
        break;
    case Pattern::Frames:
        Frames(p, b);
        break;
    case Pattern::Stripes:
        Stripes(p, b);
        break;
    case Pattern::Tartan:
        Tartan(p, b);
        break;
    case Pattern::Rosette:
        Rosette(p, b);
        break;
    case Pattern::Lattice:
        Lattice(p, b);
        break;
    case Pattern::Dots:
        Dots(p, b);
        break;
    case Pattern::Waves:
        Waves(p, b);
        break;
    case Pattern::Chevrons:
        Chevrons(p, b);
        break;
    case Pattern::Scales:
        Scales(p, b);
        break;
    case Pattern::Honeycomb:
        Honeycomb(p, b);
        break;
    case Pattern::Starry:
        Starry(p, b);
        break;
    case Pattern::Sunburst:
        Sunburst(p, b);
        break;
    case Pattern::Mountains:
        Mountains(p, b);
        break;
    case Pattern::Sea:
        Sea(p, b);
        break;
    }
    // The clip is dropped before the edge is stroked, so the whole pen width shows on both sides
    // of the field's outline.
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 70), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(CardArt::Outline(kField, 3));
    p.restore();
}

} // namespace BackArt
