#pragma once

#include "DialogParts.h"

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

// What the game library's dialogs are made of alike: the parts of every dialog, and their lists.
namespace FavDialogParts {

using ::kTwips;

using DialogParts::Button;
using DialogParts::SetUp;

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
