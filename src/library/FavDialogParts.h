#pragma once

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include "Twips.h"

// What the game library's dialogs are made of alike.
namespace FavDialogParts {

using ::kTwips;

// A fixed-size dialog with a title bar and a close box only.
inline void SetUp(QDialog* dialog, const char* name, const QString& title) {
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

// A button at least `twips` wide that never takes Enter from the default button.
inline QPushButton* Button(QWidget* parent, const char* name, const char* caption, int twips) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(twips / kTwips);
    b->setAutoDefault(false);
    return b;
}

// A report list of whole rows, at least `widthTwips` by `heightTwips`: the first column takes
// the room that is left, the others are as wide as their contents.
inline QTreeWidget* ReportList(QWidget* parent, const char* name, const QStringList& columns,
                               int widthTwips, int heightTwips) {
    auto* lv = new QTreeWidget(parent);
    lv->setObjectName(QLatin1String(name));
    lv->setRootIsDecorated(false);
    lv->setUniformRowHeights(true);
    lv->setAllColumnsShowFocus(true);
    lv->setHeaderLabels(columns);
    lv->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columns.size(); ++c)
        lv->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    lv->header()->setStretchLastSection(false);
    lv->setMinimumSize(widthTwips / kTwips, heightTwips / kTwips);
    return lv;
}

} // namespace FavDialogParts
