#include "MoveTexts.h"

#include "cEngine.h"
#include "mGen1.h"

#include <QHeaderView>
#include <QTreeWidget>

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

QTreeWidget* MoveList(QWidget* parent, const char* name, const QString& first) {
    auto* lv = new QTreeWidget(parent);
    lv->setObjectName(QLatin1String(name));
    lv->setRootIsDecorated(false);
    lv->setUniformRowHeights(true);
    lv->setAllColumnsShowFocus(true);
    lv->setHeaderLabels({first, "Source", "Destination", "Cards"});
    // Every column as wide as its longest entry, the last one taking what room is left: a
    // place name is never shortened, and a list too narrow for them scrolls.
    lv->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lv->header()->setStretchLastSection(true);
    return lv;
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
