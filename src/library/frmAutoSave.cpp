#include "frmAutoSave.h"

#include "FavDialogParts.h"
#include "Prompter.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "mAutoSave.h"
#include "mFile.h"
#include "mFunc.h"

#include <QBoxLayout>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A tab page that is one list of games.
QTreeWidget* ReportView(QWidget* parent, const char* name, const QStringList& columns) {
    QTreeWidget* lv = FavDialogParts::ReportList(parent, name, columns, 7575, 3855);
    auto* page = new QVBoxLayout(parent);
    page->addWidget(lv);
    return lv;
}

// At least as wide as the form was drawn, wider when the caption needs it in this font.
using FavDialogParts::Button;

} // namespace

frmAutoSave::frmAutoSave(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmAutoSave", QStringLiteral("Auto Save"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* incPage = new QWidget;
    auto* finPage = new QWidget;
    lvInc = ReportView(incPage, "lvInc", {"Game", "Date Played", "Time", "Perc"});
    lvFin = ReportView(finPage, "lvFin", {"Game ", "Date Played", "Time", "Score"});
    SSTab1->addTab(incPage, QStringLiteral(" Incomplete Games"));
    SSTab1->addTab(finPage, QStringLiteral("Finished Games"));

    cmdEmpInc = Button(this, "cmdEmpInc", "Empty Incomplete Games", 2055);
    cmdEmpFin = Button(this, "cmdEmpFin", "Empty Finished Games", 1815);
    cmdDelete = Button(this, "cmdDelete", "Delete", 975);
    cmdPlay = Button(this, "cmdPlay", "Play", 975);
    cmdClose = Button(this, "cmdClose", "Close", 1095);
    cmdClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEmpInc);
    buttons->addWidget(cmdEmpFin);
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdPlay);
    buttons->addWidget(cmdClose);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->addWidget(SSTab1);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdPlay, &QPushButton::clicked, this, &frmAutoSave::cmdPlay_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAutoSave::cmdDelete_Click);
    connect(cmdEmpInc, &QPushButton::clicked, this, &frmAutoSave::cmdEmpInc_Click);
    connect(cmdEmpFin, &QPushButton::clicked, this, &frmAutoSave::cmdEmpFin_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAutoSave::cmdClose_Click);
    // A tab shown afresh has no game chosen in it.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        for (QTreeWidget* lv : {lvInc, lvFin}) lv->clearSelection();
        EnableItemButtons(false);
    });
    for (QTreeWidget* lv : {lvInc, lvFin}) {
        // Play and Delete follow the game chosen, however it was chosen: a click, the arrow
        // keys, Space. A row made current by the focus coming to the list is not chosen.
        connect(lv, &QTreeWidget::itemSelectionChanged, this, [this, lv] {
            if (lv == CurrentList()) EnableItemButtons(ChosenRow(lv) != nullptr);
        });
        connect(lv, &QTreeWidget::itemDoubleClicked, this, &frmAutoSave::cmdPlay_Click);
        new DialogParts::ListEnter(lv, [this] {
            if (!cmdPlay->isEnabled()) return false;
            cmdPlay_Click();
            return true;
        });
    }

    // Load
    RefreshLists();
    SSTab1->setCurrentIndex(mAutoSave::GetAutoSaveTab());
    EnableItemButtons(false);
    if (gSound) gSound->AutoSave();
}

void frmAutoSave::EnableItemButtons(bool enabled) {
    cmdPlay->setEnabled(enabled);
    cmdDelete->setEnabled(enabled);
}

void frmAutoSave::RefreshLists() {
    cmdEmpInc->setEnabled(false);
    cmdEmpFin->setEnabled(false);
    FillList(false);
    FillList(true);
    EnableItemButtons(false);
}

void frmAutoSave::FillList(bool IsFin) {
    QTreeWidget* lv = IsFin ? lvFin : lvInc;
    lv->clear();
    const QStringList files = mAutoSave::GetAutoSaveList(IsFin);
    const QIcon icon = windowIcon();
    for (int i = 1; i < files.size(); ++i) {
        const auto info = mFile::ReadGameInfo(files[i]);
        if (!info) continue; // not a game this program can play
        auto* row = new QTreeWidgetItem(lv);
        row->setText(0, mFile::FileTitle(files[i]));
        row->setIcon(0, icon);
        row->setData(0, Qt::UserRole, files[i]);
        row->setData(0, Qt::UserRole + 1,
                     info->GameName + QStringLiteral(" - ") + info->No.ToText());
        row->setText(1, info->DateCreated);
        row->setText(2, mFunc::FormatSeconds(info->Time));
        row->setText(3, IsFin ? QString::number(info->Score)
                              : QString::number(info->Percentage) + QLatin1Char('%'));
    }
    (IsFin ? cmdEmpFin : cmdEmpInc)->setEnabled(lv->topLevelItemCount() > 0);
}

QTreeWidget* frmAutoSave::CurrentList() const {
    return SSTab1->currentIndex() == 1 ? lvFin : lvInc;
}

QTreeWidgetItem* frmAutoSave::ChosenRow(const QTreeWidget* lv) {
    const QList<QTreeWidgetItem*> chosen = lv->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

void frmAutoSave::cmdPlay_Click() {
    QTreeWidgetItem* row = ChosenRow(CurrentList());
    if (!row) return;
    const QString path = row->data(0, Qt::UserRole).toString();
    hide();
    // Only the tab the next opening shows: refused (the player is told), it stays as stored,
    // and the game is played all the same.
    mAutoSave::SetAutoSaveTab(qint16(SSTab1->currentIndex()));
    accept();
    gGamePlay->PlayFile(path);
}

void frmAutoSave::cmdDelete_Click() {
    QTreeWidgetItem* row = ChosenRow(CurrentList());
    if (row && Prompter::Current().AskYesNo(QStringLiteral("Are you sure you want to delete ") +
                                                row->data(0, Qt::UserRole + 1).toString() +
                                                QStringLiteral(" ?"),
                                            gData->ProdName()))
        QFile::remove(row->data(0, Qt::UserRole).toString());
    RefreshLists();
}

void frmAutoSave::cmdEmpInc_Click() {
    if (mAutoSave::DeleteAutoSaves(false)) RefreshLists();
}

void frmAutoSave::cmdEmpFin_Click() {
    if (mAutoSave::DeleteAutoSaves(true)) RefreshLists();
}

void frmAutoSave::cmdClose_Click() {
    reject();
}

// Escape and the title bar's close button close as "Close" does.
void frmAutoSave::reject() {
    // Refused (the player is told), the next opening shows the tab stored; the dialog closes.
    mAutoSave::SetAutoSaveTab(qint16(SSTab1->currentIndex()));
    QDialog::reject();
}
