#pragma once

#include <QStringList>
#include <QTreeView>
#include <QVector>
#include <functional>

class QAbstractItemModel;

// A report list of results over a model that writes each cell as the list draws it, laid out as
// the other result lists are (ResultList::Create): an item of its own for each of tens of
// thousands of results made opening the dialog slow.
//
// Its columns fit their contents. The list measures the rows in sight and some past them itself
// (measuring every row took longer than filling the list); the few texts of each column that
// may be wider further down are given by `widest`, asked once after each reset of the model, so
// no text the player scrolls to is cut.
class ResultView : public QTreeView {
public:
    using Widest = std::function<QVector<QStringList>()>;

    ResultView(QWidget* parent, const char* name);

    void SetList(QAbstractItemModel* list, Widest widest);

    int sizeHintForColumn(int column) const override;

    // Scrolls to the last row and keeps the list at its end while it stays there: the list's
    // room and rows change after this (the dialog laid out for showing, a scroll bar coming,
    // a column growing), and a list left where its end was would hide its last rows.
    void ScrollToEnd();

private:
    bool atEnd_ = false; // the list shows its last row, and follows it

    Widest widestTexts_;
    mutable QVector<int> widest_; // of each column's widest texts; empty until measured
};
