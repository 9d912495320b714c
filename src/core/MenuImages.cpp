/*
 * Draws every menu and toolbar picture as vector shapes on a 24-unit grid, so one drawing serves
 * every size. Icon wraps a 0-based position in an Engine; when Qt paints or asks for a pixmap, the
 * Engine fits the grid into the requested square, dims disabled icons and calls the drawing that
 * kDraw holds at that position. Rendered pixmaps go into the process-wide QPixmapCache, keyed by
 * position, size, mode and scale. kDraw must list its drawings in the same order as Keys, because
 * IndexOf, Icon and All all go by position alone.
 */
#include "MenuImages.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>

namespace MenuImages {
namespace {

// Every picture is drawn on a 24 x 24 grid and scaled to the size asked for. Shapes keep to
// whole and half units and outlines are at least 1.5 units, so the 16-pixel form stays legible.
using Draw = void (*)(QPainter&);

// Shared palette. Each drawing sets its own pen and brush from these before it draws, so no
// drawing depends on what the one before it left in the painter.
const QColor kInk(40, 40, 48);
const QColor kBlue(38, 110, 200);
const QColor kGreen(40, 150, 60);
const QColor kRed(205, 45, 45);
const QColor kGold(235, 180, 30);
const QColor kPaper(252, 252, 248);
const QColor kFolder(236, 190, 80);

// Pen widths are in grid units and scale with the icon. At 16 pixels the default 1.6 becomes about
// 1.07 pixels; round caps and joins keep short strokes from looking clipped.
QPen Pen(const QColor& c, qreal w = 1.6) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The pip's half-width is 28% of the card width and its half-height is 1.3 times that. For a
// 12-unit card, s = 3.36, so the diamond is about 6.7 wide and 8.7 tall. The pen is left at NoPen
// and the brush at mark, so callers set their own afterwards.
void Card(QPainter& p, QRectF r, const QColor& mark = kRed) {
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.8, 1.8);
    // A diamond pip in the middle says "playing card" even at 16 pixels.
    const QPointF c = r.center();
    const qreal s = r.width() * 0.28;
    QPolygonF pip{
        {c.x(), c.y() - s * 1.3}, {c.x() + s, c.y()}, {c.x(), c.y() + s * 1.3}, {c.x() - s, c.y()}};
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawPolygon(pip);
}

// A disc of radius 5 with a white minus, plus a vertical stroke when plus is true. Callers centre
// it near (18, 18) so it overlaps the lower-right corner of the main shape.
void Badge(QPainter& p, QPointF c, const QColor& fill, bool plus) {
    p.setPen(Pen(Qt::white, 1.2));
    p.setBrush(fill);
    p.drawEllipse(c, 5, 5);
    p.setPen(Pen(Qt::white, 1.8));
    p.drawLine(QPointF(c.x() - 2.6, c.y()), QPointF(c.x() + 2.6, c.y()));
    if (plus) p.drawLine(QPointF(c.x(), c.y() - 2.6), QPointF(c.x(), c.y() + 2.6));
}

void Folder(QPainter& p, QRectF r = {2, 5, 20, 15}) {
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 2);
    path.lineTo(r.left() + r.width() * 0.38, r.top() + 2);
    path.lineTo(r.left() + r.width() * 0.48, r.top() + 4);
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(kInk.lighter(130), 1.3));
    p.setBrush(kFolder);
    p.drawPath(path);
    p.setBrush(kFolder.lighter(115));
    p.drawRect(QRectF(r.left(), r.top() + 6, r.width(), r.height() - 6));
}

// The top-right corner is cut 4 units each way, and the two lines draw the fold inside that cut.
void Page(QPainter& p, QRectF r = {5, 2, 14, 20}) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// A curved arrow: an arc around (12, 13) ending in a head, pointing left or right.
void CurvedArrow(QPainter& p, bool left, const QColor& c) {
    // The save and restore keep the mirroring from leaking into later drawings. translate(24)
    // followed by scale(-1, 1) maps x to 24 - x, so the right-pointing arrow is the left one
    // reflected across the grid's centre line.
    p.save();
    if (!left) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(Pen(c, 2.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(6, 11);
    arc.cubicTo(9, 5, 20, 5, 20, 13);
    arc.cubicTo(20, 17, 17, 19, 13, 19);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{2.5, 8}, {10, 8.5}, {5, 15}});
    p.restore();
}

// Spans y 5..19 with the tip at y 12, the vertical middle; w is the width from the base to the
// tip.
void Triangle(QPainter& p, qreal x, bool left, const QColor& c, qreal w = 8) {
    p.setPen(Pen(c.darker(130), 1.0));
    p.setBrush(c);
    if (left)
        p.drawPolygon(QPolygonF{{x + w, 5}, {x + w, 19}, {x, 12}});
    else
        p.drawPolygon(QPolygonF{{x, 5}, {x, 19}, {x + w, 12}});
}

// A 2.6-unit bar with the same 5..19 height as Triangle, so bar and triangles line up as one
// glyph.
void Bar(QPainter& p, qreal x, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(x, 5, 2.6, 14), 0.8, 0.8);
}

// Ten points alternate between radius r and 0.45 r. They start straight up at -pi/2 and step pi/5
// (36 degrees), giving five outer tips.
void Star(QPainter& p, QPointF c, qreal r, const QColor& fill) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal rr = (i % 2) ? r * 0.45 : r;
        star << QPointF(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
    }
    p.setPen(Pen(fill.darker(150), 1.1));
    p.setBrush(fill);
    p.drawPolygon(star);
}

// The minute hand points up, at 0.65 r. The hour hand points right and slightly down, at 0.5 r
// across and 0.15 r down.
void ClockFace(QPainter& p, QPointF c, qreal r, const QColor& rim) {
    p.setPen(Pen(rim, 1.8));
    p.setBrush(kPaper);
    p.drawEllipse(c, r, r);
    p.setPen(Pen(kInk, 1.6));
    p.drawLine(c, QPointF(c.x(), c.y() - r * 0.65));
    p.drawLine(c, QPointF(c.x() + r * 0.5, c.y() + r * 0.15));
}

// Draws n horizontal strokes of length w, gap units apart, starting at y.
void Lines(QPainter& p, qreal x, qreal y, int n, qreal w, qreal gap = 4) {
    p.setPen(Pen(kInk, 1.6));
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x, y + i * gap), QPointF(x + w, y + i * gap));
}

// The outline's top-right corner is cut from (18, 3) to (21, 6). Inside it are a paper shutter
// with a darker slot and a paper label below.
void Disk(QPainter& p, const QColor& body) {
    p.setPen(Pen(body.darker(160), 1.3));
    p.setBrush(body);
    QPainterPath d;
    d.moveTo(3, 3);
    d.lineTo(18, 3);
    d.lineTo(21, 6);
    d.lineTo(21, 21);
    d.lineTo(3, 21);
    d.closeSubpath();
    p.drawPath(d);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 3.7, 10, 6));
    p.setBrush(body.darker(140));
    p.drawRect(QRectF(12.5, 4.5, 2.2, 4.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 13, 12, 7.3));
}

// --- one drawing per key -------------------------------------------------------------------

void DFolder(QPainter& p) {
    Folder(p);
}
void DFile(QPainter& p) {
    Page(p);
}
void DQ1(QPainter& p) {
    Card(p, {6, 2.5, 12, 19});
}

void DNew(QPainter& p) {
    Card(p, {3, 2, 13, 19});
    Badge(p, {17.5, 17.5}, kGreen, true);
}

void DSelect(QPainter& p) {
    p.save();
    p.translate(11, 21);
    p.rotate(-14);
    Card(p, {-7, -18, 11, 16}, kInk);
    p.restore();
    p.save();
    p.translate(13, 21);
    p.rotate(12);
    Card(p, {-4, -18, 11, 16});
    p.restore();
}

void DRestart(QPainter& p) {
    p.setPen(Pen(kGreen, 2.6));
    p.setBrush(Qt::NoBrush);
    // QPainter arc angles are in sixteenths of a degree. The arc starts at 60 degrees and spans
    // 290, leaving a 70-degree gap at the upper right where the arrowhead sits.
    p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF{{13, 1}, {20.5, 4.5}, {14, 9.5}});
}

void DOpen(QPainter& p) {
    Folder(p, {2, 6, 19, 14});
    p.setPen(Pen(kGreen, 2.4));
    p.drawLine(QPointF(16, 14), QPointF(16, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF{{11.5, 6}, {16, 0.8}, {20.5, 6}});
}

void DSave(QPainter& p) {
    Disk(p, kBlue);
}

void DUndo(QPainter& p) {
    CurvedArrow(p, true, kBlue);
}
void DRedo(QPainter& p) {
    CurvedArrow(p, false, kBlue);
}

void DUndoAll(QPainter& p) {
    Bar(p, 2, kBlue);
    Triangle(p, 5, true, kBlue);
    Triangle(p, 13, true, kBlue);
}

void DRedoAll(QPainter& p) {
    Triangle(p, 3, false, kBlue);
    Triangle(p, 11, false, kBlue);
    Bar(p, 19.4, kBlue);
}

void DAutoPlay(QPainter& p) {
    p.setPen(Pen(kGold.darker(150), 1.2));
    p.setBrush(kGold);
    p.drawPolygon(QPolygonF{{14, 1.5}, {5, 13.5}, {11, 13.5}, {9, 22.5}, {19, 9.5}, {13, 9.5}});
}

void DPause(QPainter& p) {
    // Wider bars than the replay buttons': they read better at 16 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(6, 5, 4, 14), 1, 1);
    p.drawRoundedRect(QRectF(14, 5, 4, 14), 1, 1);
}

void DBack(QPainter& p) {
    Triangle(p, 6, true, kGreen, 11);
}
void DForward(QPainter& p) {
    Triangle(p, 7, false, kGreen, 11);
}

void DStop(QPainter& p) {
    p.setPen(Pen(kRed.darker(130), 1.0));
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
}

void DMovesMan(QPainter& p) {
    Page(p, {3, 2, 14, 20});
    Lines(p, 6, 8, 4, 7);
    p.setPen(Pen(kGreen, 2.2));
    p.drawLine(QPointF(15, 17), QPointF(21, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF{{19, 13.5}, {23.5, 17}, {19, 20.5}});
}

void DAddFav(QPainter& p) {
    Star(p, {11, 11}, 9.5, kGold);
    Badge(p, {18, 18}, kGreen, true);
}

void DOrgFav(QPainter& p) {
    Folder(p, {2, 7, 20, 14});
    Star(p, {12, 13.5}, 5.5, kGold);
}

void DAddPend(QPainter& p) {
    ClockFace(p, {11, 11}, 8.5, kBlue);
    Badge(p, {18, 18}, kGreen, true);
}

void DOrgPend(QPainter& p) {
    Page(p, {3, 2, 14, 20});
    Lines(p, 6, 8, 3, 7);
    ClockFace(p, {17, 17}, 5.5, kBlue);
}

void DHighScore(QPainter& p) {
    p.setPen(Pen(kGold.darker(150), 1.2));
    p.setBrush(kGold);
    QPainterPath cup;
    cup.moveTo(6, 3);
    cup.lineTo(18, 3);
    cup.cubicTo(18, 11, 15, 14, 12, 14);
    cup.cubicTo(9, 14, 6, 11, 6, 3);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Two half-circle handles: the left one spans 90 to 270 degrees and the right one 270 to 450,
    // so each bulges outward from the cup.
    p.drawArc(QRectF(2, 4, 6, 6), 90 * 16, 180 * 16);
    p.drawArc(QRectF(16, 4, 6, 6), 270 * 16, 180 * 16);
    p.setBrush(kGold);
    p.drawRect(QRectF(10.5, 14, 3, 4));
    p.drawRoundedRect(QRectF(6.5, 18, 11, 3.5), 1, 1);
}

void DGameStat(QPainter& p) {
    p.setPen(Pen(kInk, 1.4));
    p.drawLine(QPointF(3, 3), QPointF(3, 21));
    p.drawLine(QPointF(3, 21), QPointF(22, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(5.5, 12, 4, 8));
    p.setBrush(kGreen);
    p.drawRect(QRectF(11, 6, 4, 14));
    p.setBrush(kRed);
    p.drawRect(QRectF(16.5, 9, 4, 11));
}

void DSounds(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kInk.lighter(160));
    p.drawPolygon(QPolygonF{{3, 9}, {7, 9}, {13, 4}, {13, 20}, {7, 15}, {3, 15}});
    p.setPen(Pen(kBlue, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10, 7, 8, 10), -60 * 16, 120 * 16);
    p.drawArc(QRectF(10, 3.5, 12, 17), -60 * 16, 120 * 16);
}

void DBackground(QPainter& p) {
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(QRectF(2, 4, 20, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF{{2.7, 19.3}, {9, 10}, {13, 15}, {16, 12}, {21.3, 19.3}});
    p.setBrush(kGold);
    p.drawEllipse(QPointF(17, 8), 2.2, 2.2);
}

void DPlayers(QPainter& p) {
    p.setPen(Pen(kBlue.darker(140), 1.2));
    p.setBrush(kBlue.lighter(130));
    p.drawEllipse(QPointF(15, 7), 3.6, 3.6);
    // A chord over 0..180 degrees is the upper half of the ellipse, used as the shoulders under
    // each head. The back figure is drawn first so the front one covers it.
    p.drawChord(QRectF(8.5, 12, 13, 14), 0, 180 * 16);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(9, 8), 4, 4);
    p.drawChord(QRectF(1.5, 13.5, 15, 15), 0, 180 * 16);
}

void DAutoSave(QPainter& p) {
    Disk(p, kGreen);
    ClockFace(p, {17.5, 17.5}, 5, kInk);
}

void DHot(QPainter& p) {
    QPainterPath flame;
    flame.moveTo(12, 22);
    flame.cubicTo(4, 22, 3, 14, 8, 9);
    flame.cubicTo(8, 12, 10, 13, 11, 12);
    flame.cubicTo(10, 7, 13, 4, 14, 1.5);
    flame.cubicTo(16, 7, 21, 11, 20, 16);
    flame.cubicTo(19.5, 20, 16, 22, 12, 22);
    p.setPen(Pen(kRed.darker(130), 1.1));
    p.setBrush(QColor(240, 100, 30));
    p.drawPath(flame);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QRectF(9.5, 14, 6, 7.5));
}

void DHistory(QPainter& p) {
    ClockFace(p, {13, 12}, 8.5, kInk);
    p.setPen(Pen(kBlue, 2.2));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 150 to 220 degrees around a ring just outside the clock face; the
    // arrowhead is at its lower-left end.
    p.drawArc(QRectF(1.5, 1.5, 21, 21), 150 * 16, 70 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF{{0.5, 13}, {6, 13}, {3, 18}});
}

void DOptions(QPainter& p) {
    QPainterPath gear;
    const QPointF c(12, 12);
    // Each of the 8 teeth is a quadrilateral with outer corners at radius 10, ±0.22 rad, and inner
    // corners at radius 6.5, ±0.3 rad. Winding fill together with simplified() merges the teeth
    // and the 7.5 body into one outline. The hub is painted over in paper colour rather than cut
    // out.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        QPolygonF tooth;
        for (qreal d : {-0.22, 0.22})
            tooth << QPointF(c.x() + 10 * qCos(a + d), c.y() + 10 * qSin(a + d));
        for (qreal d : {0.3, -0.3})
            tooth << QPointF(c.x() + 6.5 * qCos(a + d), c.y() + 6.5 * qSin(a + d));
        gear.addPolygon(tooth);
        gear.closeSubpath();
    }
    gear.addEllipse(c, 7.5, 7.5);
    gear.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 115, 125));
    p.drawPath(gear.simplified());
    p.setBrush(kPaper);
    p.drawEllipse(c, 3, 3);
}

void DRules(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kRed.darker(115));
    p.drawRoundedRect(QRectF(4, 2.5, 15, 19), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 18.5, 14, 3));
    p.setPen(Pen(kPaper, 1.4));
    p.drawLine(QPointF(8, 7), QPointF(16, 7));
    p.drawLine(QPointF(8, 10), QPointF(14, 10));
}

void DContents(QPainter& p) {
    p.setPen(Pen(kBlue.darker(140), 1.2));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    // The pixel size is in grid units and is scaled by the painter's transform like every other
    // shape.
    QFont f;
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

void DRecent(QPainter& p) {
    ClockFace(p, {12, 12}, 9.5, kGreen);
}

void DToolbar(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(QColor(220, 222, 228));
    p.drawRoundedRect(QRectF(1.5, 7, 21, 10), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    const QColor c[] = {kBlue, kGreen, kRed};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(c[i]);
        p.drawRect(QRectF(3.5 + i * 6.5, 9, 4.5, 6));
    }
}

// Same order as Keys.
constexpr std::array<Draw, Keys.size()> kDraw = {
    DFolder,   DFile,   DQ1,      DNew,      DSelect,    DRestart,  DOpen,   DSave,       DUndoAll,
    DUndo,     DRedo,   DRedoAll, DAutoPlay, DPause,     DBack,     DStop,   DForward,    DMovesMan,
    DAddFav,   DOrgFav, DAddPend, DOrgPend,  DHighScore, DGameStat, DSounds, DBackground, DPlayers,
    DAutoSave, DHot,    DHistory, DOptions,  DRules,     DContents, DRecent, DToolbar};

// Icon engine for one picture, identified by its 0-based position in kDraw.
class Engine : public QIconEngine {
public:
    explicit Engine(int index) : index_(index) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Fits the largest square into rect and centres it. A 32 x 24 rect gives side 24, an x
        // offset of 4 and a scale of 1.
        const qreal side = qMin(rect.width(), rect.height());
        painter->translate((rect.width() - side) / 2.0, (rect.height() - side) / 2.0);
        painter->scale(side / 24.0, side / 24.0);
        // Disabled icons are drawn at 35% opacity rather than in a separate grey drawing.
        if (mode == QIcon::Disabled) painter->setOpacity(0.35);
        kDraw[index_](*painter);
        painter->restore();
    }

    // Goes through scaledPixmap at scale 1 so plain requests share the same cache.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // State is not part of the key, because no drawing looks at it. Size, mode and scale each
        // yield a separate entry.
        const QString cacheKey = QStringLiteral("orvane-menu-%1-%2x%3-%4-%5")
                                     .arg(index_)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(int(mode))
                                     .arg(scale);
        QPixmap pm;
        if (QPixmapCache::find(cacheKey, &pm)) return pm;
        // Physical pixels are size times scale, and the device pixel ratio keeps the logical size
        // at size. For example, 16 x 16 at scale 2 is a 32 x 32 pixmap.
        pm = QPixmap(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        // The painter is ended before the pixmap is cached and returned, so the cached copy holds
        // the finished drawing.
        p.end();
        QPixmapCache::insert(cacheKey, pm);
        return pm;
    }

    // Any size can be drawn, so the requested size is always the actual size.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new Engine(index_); }
    QString key() const override { return QStringLiteral("orvane-menu"); }

private:
    int index_;
};

} // namespace

// Linear search, 1-based on success and 0 when absent. Note the offset against Icon, which takes a
// 0-based position.
int IndexOf(std::string_view key) {
    for (size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i] == key) return int(i) + 1;
    return 0;
}

// Positions outside Keys yield a null icon instead of an engine that would index past kDraw.
QIcon Icon(int zeroBased) {
    if (zeroBased < 0 || zeroBased >= int(Keys.size())) return QIcon();
    return QIcon(new Engine(zeroBased));
}

QList<QIcon> All() {
    QList<QIcon> icons;
    // One icon per key, so All().at(i) matches Keys[i].
    for (int i = 0; i < int(Keys.size()); ++i) icons << Icon(i);
    return icons;
}

} // namespace MenuImages
