#pragma once

#include <QColor>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class cEngine;

// The words the move lists show for a record of the move log. The moves manager numbers piles
// and cards from 0, as the log stores them; the game history from 1, as a player counts.
namespace MoveTexts {

// A place: the area's name, " (Pile ", pile, ", Card ", card, ")", with `base` added to both.
QString PlaceText(int cell, int pile, int pos, int base);
QString SourceText(const cEngine& e, int move, int base);
QString DestText(const cEngine& e, int move, int base);
// The cards that moved: the card itself and those lying on it.
int CardsMoved(const cEngine& e, int move);

// A list of moves: the move's column `first`, then "Source", "Destination" and "Cards".
QTreeWidget* MoveList(QWidget* parent, const char* name, const QString& first);

// A row's text and sub-items in one colour, bold or not.
void PaintRow(QTreeWidgetItem* row, const QColor& colour, bool bold);

// The marks of the lists: dark red for the shown or current move, olive for an undone one.
inline const QColor kMarkRed{128, 0, 0};
inline const QColor kUndoneOlive{128, 128, 0};

} // namespace MoveTexts
