#include "ResultView.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>

ResultView::ResultView(QWidget* parent, const char* name) : QTreeView(parent) {
    setObjectName(QLatin1String(name));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A hundred rows and the ones in sight: a thousand of each column, as a list measures by
    // itself, took longer than filling the list, and was done again at each layout.
    header()->setResizeContentsPrecision(100);
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { atEnd_ = value == bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (atEnd_) bar->setValue(maximum);
    });
}

void ResultView::ScrollToEnd() {
    scrollToBottom();
    atEnd_ = true;
}

void ResultView::SetList(QAbstractItemModel* list, Widest widest) {
    widestTexts_ = std::move(widest);
    // The texts that may be widest beyond the rows in sight are given: only those rows are
    // measured besides. A hundred more of each column, measured again at each layout, were
    // much of the wait for a page of 32,768 rows.
    if (widestTexts_) header()->setResizeContentsPrecision(0);
    setModel(list);
    connect(list, &QAbstractItemModel::modelReset, this, [this] { widest_.clear(); });
}

int ResultView::sizeHintForColumn(int column) const {
    const int measured = QTreeView::sizeHintForColumn(column);
    if (!widestTexts_) return measured;
    if (widest_.isEmpty()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        for (const QStringList& texts : widestTexts_()) {
            int wide = 0;
            for (const QString& text : texts) {
                option.text = text;
                const QSize size =
                    style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
                wide = std::max(wide, size.width());
            }
            widest_.append(wide);
        }
    }
    return std::max(measured, widest_.value(column));
}
