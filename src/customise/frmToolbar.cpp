/*
 * Builds a dialog with one checkable row per toolbar button, reading each button's caption, key,
 * default and shown state from mToolbar by row 1 to ButtonCount. A player's tick is stored at once
 * and then applied to the toolbar. The filling_ flag brackets every place where the dialog sets
 * check marks itself, so the itemChanged events those raise write nothing. After a refused write
 * or a batch, the marks are reread from the store so that list, store and toolbar agree.
 */
#include "frmToolbar.h"

#include "DialogGeometry.h"
#include "cSound.h"
#include "frmMain.h"
#include "mRegistry.h"
#include "mToolbar.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace {
// Where a list item keeps its button's key.
constexpr int kKeyRole = Qt::UserRole;
} // namespace

frmToolbar::frmToolbar(QToolBar* toolbar, QWidget* parent)
    : QDialog(parent), toolbar_(toolbar ? toolbar : (gMain ? gMain->Toolbar1 : nullptr)) {
    setObjectName(QStringLiteral("frmToolbar"));
    setWindowTitle(QStringLiteral("Customize Toolbar"));
    DialogGeometry::MakeFixed(this, 5895, 5085);

    lvTool = new QListWidget(this);
    lvTool->setObjectName(QStringLiteral("lvTool"));
    lvTool->setGeometry(DialogGeometry::Twips(240, 240, 5415, 4215));
    lvTool->setIconSize(QSize(16, 16));
    lvTool->setUniformItemSizes(true);

    cmdDefault = DialogGeometry::Button(this, "cmdDefault", QStringLiteral("Load Defaults"),
                                        DialogGeometry::Twips(2160, 4560, 1215, 375));
    cmdSelectAll = DialogGeometry::Button(this, "cmdSelectAll", QStringLiteral("Select All"),
                                          DialogGeometry::Twips(3480, 4560, 975, 375));
    // The default button; Esc (the dialog's reject) closes as well.
    Command1 = DialogGeometry::Button(this, "Command1", QStringLiteral("Close"),
                                      DialogGeometry::Twips(4560, 4560, 1095, 375), true);

    // Connected before FillList, which is why FillList raises filling_ while it sets the initial
    // marks.
    connect(lvTool, &QListWidget::itemChanged, this, &frmToolbar::lvTool_ItemCheck);
    connect(cmdDefault, &QPushButton::clicked, this, &frmToolbar::cmdDefault_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmToolbar::cmdSelectAll_Click);
    connect(Command1, &QPushButton::clicked, this, &frmToolbar::Command1_Click);

    FillList();
    DialogGeometry::FitToFont(this);
    if (gSound) gSound->Toolbar();
}

void frmToolbar::FillList() {
    filling_ = true;
    lvTool->clear();
    for (int row = 1; row <= mToolbar::ButtonCount; ++row) {
        const mToolbar::ToolButton b = mToolbar::GetToolButton(row);
        auto* item = new QListWidgetItem(b.Caption, lvTool);
        item->setData(kKeyRole, b.Key);
        if (QAction* button = mToolbar::Button(toolbar_, b.Key)) item->setIcon(button->icon());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(mToolbar::GetButtonShown(row) != 0 ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void frmToolbar::RefreshChecks() {
    filling_ = true;
    for (int row = 1; row <= mToolbar::ButtonCount; ++row)
        if (QListWidgetItem* item = Item(mToolbar::GetToolButton(row).Key))
            item->setCheckState(mToolbar::GetButtonShown(row) != 0 ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

// Linear search by key; null when no row has it, and RefreshChecks then skips that button.
QListWidgetItem* frmToolbar::Item(const QString& key) const {
    for (int i = 0; i < lvTool->count(); ++i)
        if (lvTool->item(i)->data(kKeyRole).toString() == key) return lvTool->item(i);
    return nullptr;
}

void frmToolbar::ApplyToBoard() {
    if (toolbar_) mToolbar::ApplyToolbar(toolbar_);
}

void frmToolbar::lvTool_ItemCheck(QListWidgetItem* item) {
    // itemChanged fires for any change of the item, not only a tick, so marks the dialog sets
    // itself must be ignored here.
    if (filling_ || !item) return;
    // Refused by the store (the player is told): the box shows again what the toolbar shows.
    if (!mToolbar::SetButtonShown(item->data(kKeyRole).toString(),
                                  item->checkState() == Qt::Checked ? 1 : 0)) {
        RefreshChecks();
        return;
    }
    ApplyToBoard();
}

// Every button is set together or none is; the boxes and the toolbar then show what is stored.
void frmToolbar::cmdDefault_Click() {
    mRegistry::Batch([] {
        for (int row = 1; row <= mToolbar::ButtonCount; ++row) {
            const mToolbar::ToolButton b = mToolbar::GetToolButton(row);
            // The first refused button makes the lambda return false, which stops the loop.
            if (!mToolbar::SetButtonShown(b.Key, b.DefaultShown)) return false;
        }
        return true;
    });
    // The marks are reread whether the batch succeeded or not, since its result is not used.
    RefreshChecks();
    ApplyToBoard();
}

void frmToolbar::cmdSelectAll_Click() {
    mRegistry::Batch([] {
        for (int row = 1; row <= mToolbar::ButtonCount; ++row)
            if (!mToolbar::SetButtonShown(mToolbar::GetToolButton(row).Key, 1)) return false;
        return true;
    });
    RefreshChecks();
    ApplyToBoard();
}

void frmToolbar::Command1_Click() {
    accept();
}
