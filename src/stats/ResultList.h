#pragma once

#include "ScoreRecord.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the high-score and result-log lists share: a report list of results and the way each
// field of a result is written in a cell.
namespace ResultList {

// A report list named `name` with these columns, one row per result.
QTreeWidget* Create(QWidget* parent, const char* name, const QStringList& columns);

// A stored date in the locale's short date; a date that can't be read is shown as stored.
QString ShortDate(const QString& stored);

// A text of a result (a game, a player, a game number, a date that can't be read) as a cell of
// a list shows it: cut, with its length, when it is far longer than any the program writes (more
// than 64 characters), so that one such text does not make its list wider than the screen.
QString CellText(const QString& text);

// The cell of a result's field, by the column's caption ("Game", "Player", "Score", "Time",
// "Moves", "Status", "Date", "Game No.", "Game Number"); "" for any other.
QString Cell(const ScoreRecord& r, const QString& column);

// A row under the list's columns; the column "S No." shows `place`.
QTreeWidgetItem* AddRow(QTreeWidget* list, const ScoreRecord& r, int place = 0);

// The column the list ranks by: bold, dark red.
void Emphasise(QTreeWidgetItem* row, int column);

// The listed players, in slot order.
QStringList PlayerNames();
// Every catalogue game, in catalogue order.
QStringList GameNames();

// Fills a drop-down list; the first entry equal to `select` is chosen, else the first one.
void Fill(QComboBox* box, const QStringList& entries, const QString& select);

// "Close", the default button, closing the dialog.
QPushButton* CloseButton(QDialog* dialog);
// The dialog's pages above its row of buttons: `left` at its start, `close` at its end.
void LayOutTabs(QDialog* dialog, QTabWidget* pages, const QList<QPushButton*>& left,
                QPushButton* close);

} // namespace ResultList
