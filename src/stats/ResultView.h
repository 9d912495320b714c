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

private:
    Widest widestTexts_;
    mutable QVector<int> widest_; // of each column's widest texts; empty until measured
};
