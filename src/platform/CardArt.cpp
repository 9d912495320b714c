/*
 * Draws playing-card faces entirely from vector shapes, with no picture files. UnitSuit traces
 * each suit symbol in a unit square, SuitPath stretches it onto a box, and FillSuit fills it in
 * the suit's colour, optionally turned half round. DrawFace builds a card from these pieces: the
 * outline, a corner index drawn twice, and then one of three centres. That centre is a court
 * panel, a single large ace symbol, or the pips laid out from the kPips table. Every drawing step
 * saves and restores the painter, so the caller's pen, brush, font and transform come back
 * unchanged.
 */
#include "CardArt.h"

#include <QPainter>
#include <array>

namespace CardArt {

namespace {

// The pip places of the number cards 2..10, as fractions of the pip area (column, row); pips
// below the middle are drawn upside down, as on a printed card.
struct Pip {
    float x, y;
};
constexpr float L = 0.0f, M = 0.5f, R = 1.0f;
// Row n holds the pips of the card of value n. DrawFace reads only the first n entries of each row
// it uses; the other entries stay zero-filled.
constexpr std::array<std::array<Pip, 10>, 11> kPips = {{
    {},                                                                               // -
    {{{M, 0.5f}}},                                                                    // A
    {{{M, 0}, {M, 1}}},                                                               // 2
    {{{M, 0}, {M, 0.5f}, {M, 1}}},                                                    // 3
    {{{L, 0}, {R, 0}, {L, 1}, {R, 1}}},                                               // 4
    {{{L, 0}, {R, 0}, {M, 0.5f}, {L, 1}, {R, 1}}},                                    // 5
    {{{L, 0}, {R, 0}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}}},                         // 6
    {{{L, 0}, {R, 0}, {M, 0.25f}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}}},             // 7
    {{{L, 0}, {R, 0}, {M, 0.25f}, {L, 0.5f}, {R, 0.5f}, {M, 0.75f}, {L, 1}, {R, 1}}}, // 8
    {{{L, 0},
      {R, 0},
      {L, 1 / 3.f},
      {R, 1 / 3.f},
      {M, 0.5f},
      {L, 2 / 3.f},
      {R, 2 / 3.f},
      {L, 1},
      {R, 1}}}, // 9
    {{{L, 0},
      {R, 0},
      {M, 1 / 6.f},
      {L, 1 / 3.f},
      {R, 1 / 3.f},
      {L, 2 / 3.f},
      {R, 2 / 3.f},
      {M, 5 / 6.f},
      {L, 1},
      {R, 1}}}, // 10
}};

QPainterPath UnitSuit(int suit) {
    QPainterPath p;
    // With winding fill, the overlapping club circles and the stem fill as one solid shape,
    // without holes where they cross.
    p.setFillRule(Qt::WindingFill);
    switch (suit) {
    case 1: // heart
        p.moveTo(0.5, 0.98);
        p.cubicTo(0.36, 0.80, 0.0, 0.60, 0.0, 0.31);
        p.cubicTo(0.0, 0.11, 0.14, 0.0, 0.27, 0.0);
        p.cubicTo(0.39, 0.0, 0.47, 0.09, 0.5, 0.2);
        p.cubicTo(0.53, 0.09, 0.61, 0.0, 0.73, 0.0);
        p.cubicTo(0.86, 0.0, 1.0, 0.11, 1.0, 0.31);
        p.cubicTo(1.0, 0.60, 0.64, 0.80, 0.5, 0.98);
        break;
    case 3: // diamond
        p.moveTo(0.5, 0.0);
        p.quadTo(0.68, 0.27, 0.92, 0.5);
        p.quadTo(0.68, 0.73, 0.5, 1.0);
        p.quadTo(0.32, 0.73, 0.08, 0.5);
        p.quadTo(0.32, 0.27, 0.5, 0.0);
        break;
    case 2: // club
        p.addEllipse(QPointF(0.5, 0.25), 0.235, 0.235);
        p.addEllipse(QPointF(0.245, 0.565), 0.235, 0.235);
        p.addEllipse(QPointF(0.755, 0.565), 0.235, 0.235);
        p.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
        p.moveTo(0.47, 0.55);
        p.quadTo(0.46, 0.88, 0.28, 1.0);
        p.lineTo(0.72, 1.0);
        p.quadTo(0.54, 0.88, 0.53, 0.55);
        p.closeSubpath();
        break;
    // Suit 0 and any number outside 1..3 come out as a spade.
    default: // spade
        p.moveTo(0.5, 0.0);
        p.cubicTo(0.36, 0.19, 0.0, 0.38, 0.0, 0.6);
        p.cubicTo(0.0, 0.76, 0.13, 0.84, 0.26, 0.84);
        p.cubicTo(0.37, 0.84, 0.45, 0.78, 0.48, 0.71);
        p.quadTo(0.46, 0.9, 0.28, 1.0);
        p.lineTo(0.72, 1.0);
        p.quadTo(0.54, 0.9, 0.52, 0.71);
        p.cubicTo(0.55, 0.78, 0.63, 0.84, 0.74, 0.84);
        p.cubicTo(0.87, 0.84, 1.0, 0.76, 1.0, 0.6);
        p.cubicTo(1.0, 0.38, 0.64, 0.19, 0.5, 0.0);
        p.closeSubpath();
        break;
    }
    return p;
}

void FillSuit(QPainter& painter, int suit, const QRectF& box, bool upsideDown) {
    painter.save();
    // The turn is about the box's own centre, so an upside-down pip still fills exactly the same
    // box.
    if (upsideDown) {
        painter.translate(box.center());
        painter.rotate(180);
        painter.translate(-box.center());
    }
    painter.fillPath(SuitPath(suit, box), SuitColor(suit));
    painter.restore();
}

void DrawIndex(QPainter& painter, int suit, int rank) {
    const QString label = RankLabel(rank);
    // A two-character label ("10") is condensed to 75 percent so it fits the 15-pixel index box.
    painter.setFont(LabelFont(14, label.size() > 1 ? 75 : 100));
    painter.setPen(SuitColor(suit));
    painter.drawText(QRectF(1, 2, 15, 15), Qt::AlignCenter, label);
    FillSuit(painter, suit, QRectF(3.5, 18, 10, 10), false);
}

void DrawCourt(QPainter& painter, int suit, int rank, const QRectF& area) {
    const QColor ink = SuitColor(suit);
    const QColor tint = IsRed(suit) ? QColor(253, 236, 228) : QColor(232, 238, 250);
    painter.setPen(QPen(ink, 1.0));
    painter.setBrush(tint);
    painter.drawRect(area);
    // A gold band across the middle, the court's colours mirrored on both halves.
    const QRectF band(area.left() + 1, area.center().y() - 2, area.width() - 2, 4);
    painter.fillRect(band, QColor(222, 170, 40));
    for (int half = 0; half < 2; ++half) {
        painter.save();
        // The second half is turned about the panel's centre, which mirrors the label and suit
        // onto the lower half.
        if (half == 1) {
            painter.translate(area.center());
            painter.rotate(180);
            painter.translate(-area.center());
        }
        // Each half stops 2 pixels short of the middle, which leaves the 4-pixel gold band clear.
        const QRectF top(area.left(), area.top(), area.width(), area.height() / 2 - 2);
        painter.setFont(LabelFont(24));
        painter.setPen(ink);
        painter.drawText(QRectF(top.left(), top.top() + 1, top.width() * 0.6, top.height()),
                         Qt::AlignCenter, RankLabel(rank));
        FillSuit(painter, suit,
                 QRectF(top.left() + top.width() * 0.58, top.top() + top.height() / 2 - 7, 14, 14),
                 false);
        painter.restore();
    }
}

} // namespace

QColor SuitColor(int suit) {
    return IsRed(suit) ? QColor(204, 22, 34) : QColor(24, 24, 28);
}

QPainterPath SuitPath(int suit, const QRectF& box) {
    QTransform t;
    // The mapping is (x, y) to (left + x*width, top + y*height). For example, the heart's tip
    // (0.5, 0.98) in box 3.5, 18, 10 x 10 lands at (8.5, 27.8).
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(UnitSuit(suit));
}

QString RankLabel(int rank) {
    static const char* const kLabels[RankCount] = {"A", "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K"};
    // A rank outside 0..12 gives an empty string rather than reading past the table.
    return rank >= 0 && rank < RankCount ? QString::fromLatin1(kLabels[rank]) : QString();
}

QPainterPath Outline(const QRectF& box, qreal radius) {
    QPainterPath p;
    p.addRoundedRect(box, radius, radius);
    return p;
}

QFont LabelFont(qreal pixels, int stretch) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // The fraction is truncated, so 14.9 gives 14. Anything below 1 is raised to 1, because a
    // pixel size must be positive.
    font.setPixelSize(std::max(1, int(pixels)));
    font.setStretch(stretch);
    return font;
}

void DrawFace(QPainter& painter, int card) {
    if (card < 1 || card > SuitCount * RankCount) return;
    // Cards are numbered suit by suit, 13 to a suit. For example, card 27 gives suit 26/13 = 2
    // (clubs) and rank 26%13 = 0, the ace of clubs.
    const int suit = (card - 1) / RankCount;
    const int rank = (card - 1) % RankCount;
    // The half-pixel offset puts the 1-pixel outline stroke on whole pixels.
    const QRectF face(0.5, 0.5, CardWidth - 1, CardHeight - 1);

    painter.save();
    painter.setPen(QPen(QColor(96, 96, 100), 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(Outline(face));

    // The index in the top left corner and, turned over, in the bottom right one.
    DrawIndex(painter, suit, rank);
    painter.save();
    // After this move and the turn, each point (x, y) is drawn at (71-x, 96-y), so the same index
    // appears in the opposite corner.
    painter.translate(CardWidth, CardHeight);
    painter.rotate(180);
    DrawIndex(painter, suit, rank);
    painter.restore();

    const QRectF area(17, 9, CardWidth - 34, CardHeight - 18);
    // Ranks 10..12 are the jack, queen and king.
    if (rank >= 10) {
        DrawCourt(painter, suit, rank, area);
    } else if (rank == 0) {
        FillSuit(painter, suit, QRectF(CardWidth / 2.0 - 15, CardHeight / 2.0 - 16, 30, 32), false);
    } else {
        constexpr qreal kPip = 12;
        // Pip centres are kept half a pip inside the area. The area spans 17..54 by 9..87, so the
        // centres range over x 23..48 and y 16..80, and a 12-pixel pip at (48, 80) still ends
        // inside the area.
        const QRectF centres = area.adjusted(kPip / 2, kPip / 2 + 1, -kPip / 2, -kPip / 2 - 1);
        // A card of rank r has value r+1, so it draws r+1 pips from row r+1. For example, rank 4
        // (the five) draws the five entries of row 5.
        for (int i = 0; i <= rank; ++i) {
            const Pip pip = kPips[rank + 1][i];
            const QPointF c(centres.left() + pip.x * centres.width(),
                            centres.top() + pip.y * centres.height());
            FillSuit(painter, suit, QRectF(c.x() - kPip / 2, c.y() - kPip / 2, kPip, kPip),
                     pip.y > 0.5f);
        }
    }
    painter.restore();
}

} // namespace CardArt
