#pragma once

#include "Twips.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <functional>

// What the program's dialogs are made of alike.
namespace DialogParts {

// A fixed border: a title bar and a close box only, no resizing, no minimise or maximise button.
inline void FixBorder(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

// A dialog with its name and title and a fixed border.
inline void SetUp(QDialog* dialog, const char* name, const QString& title) {
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(title);
    FixBorder(dialog);
}

// The room a dialog's window has on its screen: the screen's available area (what panels and
// docks leave) less the frame the window system draws around it. A dialog that grows to its
// contents grows no further, so that all of it, its buttons too, is on the screen. Before the
// window is first shown its frame is not known yet: room is kept for a common one.
inline QSize ScreenRoom(const QWidget* w) {
    const QWidget* window = w->window();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize frame = (window->frameGeometry().size() - window->size()).expandedTo(QSize(16, 40));
    return (screen->availableGeometry().size() - frame).expandedTo(QSize(0, 0));
}

// A shown window that has grown moves back, as far as it can, to lie wholly within the
// screen's available area.
inline void KeepOnScreen(QWidget* w) {
    QWidget* window = w->window();
    const QScreen* screen = window->screen();
    if (!window->isVisible() || !screen) return;
    if (window->layout()) window->layout()->activate(); // grown now, not at the next pass
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        window->move(window->pos() + QPoint(x, y) - frame.topLeft());
}

// A button placed at a fixed size is made as wide as its caption needs, where the font is
// wider than the one the size was chosen for: the caption wins over the size. It grows to the
// right, from where it was placed.
inline void FitCaption(QPushButton* b) {
    const QStyle* style = b->style();
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    const int need = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + icon +
                     style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (need > b->width()) b->resize(need, b->height());
}

// Widens a filled report list, never narrows it, so that its columns show side by side without
// scrolling to them, whatever the font. A view over a model of its own widens as a filled
// report list does.
inline void FitColumns(QTreeView* lv) {
    const QAbstractItemView* view = lv; // the column's wish is public on the view
    int need = 2 * lv->frameWidth() + lv->verticalScrollBar()->sizeHint().width();
    const QHeaderView* header = lv->header();
    for (int c = 0; c < header->count(); ++c) {
        if (lv->isColumnHidden(c)) continue;
        int width = std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c));
        // A stretched last column keeps at least the header's default width.
        if (c == header->logicalIndex(header->count() - 1) && header->stretchLastSection())
            width = std::max(width, header->defaultSectionSize());
        need += width;
    }
    lv->setMinimumWidth(std::max(lv->minimumWidth(), need));
}

// A button at least `twips` wide that never takes Enter from the default button.
inline QPushButton* Button(QWidget* parent, const char* name, const char* caption, int twips) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(twips / kTwips);
    b->setAutoDefault(false);
    return b;
}

// Enter on a list does to its chosen row what a double-click does, and only that: when `act`
// says it acted, the key goes no further, so the dialog's default button does not act as well.
// When it did not, or no row is chosen (the focus coming to a list makes a row current without
// choosing it), Enter is the default button's as anywhere else. A list that is a way to go
// somewhere (a folder tree) acts on its current row instead: there Enter is the one key in.
class ListEnter : public QObject {
public:
    enum class Row { Chosen, Current };
    ListEnter(QAbstractItemView* view, std::function<bool()> act, Row row = Row::Chosen)
        : QObject(view), view_(view), act_(std::move(act)), row_(row) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const QModelIndex current = view_->currentIndex();
        if (!current.isValid()) return false;
        if (row_ == Row::Chosen &&
            !(view_->selectionModel() && view_->selectionModel()->isSelected(current)))
            return false;
        return act_();
    }

private:
    QAbstractItemView* view_;
    std::function<bool()> act_;
    Row row_;
};

} // namespace DialogParts
