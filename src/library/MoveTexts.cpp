#include "MoveTexts.h"

#include "cEngine.h"
#include "mGen1Cells.h"

#include <QTreeWidgetItem>

namespace MoveTexts {

QString PlaceText(int cell, int pile, int pos, int base) {
    return mGen1::GetCellName(cell) +
           QStringLiteral(" (Pile %1, Card %2)").arg(pile + base).arg(pos + base);
}

QString SourceText(const cEngine& e, int move, int base) {
    return PlaceText(e.SCell(move), e.SPile(move), e.SPos(move), base);
}

QString DestText(const cEngine& e, int move, int base) {
    return PlaceText(e.DCell(move), e.DPile(move), e.DPos(move), base);
}

int CardsMoved(const cEngine& e, int move) {
    return e.mCards(move) + 1;
}

void PaintRow(QTreeWidgetItem* row, const QColor& colour, bool bold) {
    if (!row) return;
    for (int c = 0; c < row->columnCount(); ++c) {
        row->setForeground(c, colour);
        QFont f = row->font(c);
        f.setBold(bold);
        row->setFont(c, f);
    }
}

} // namespace MoveTexts
