#include "frmPending.h"

#include "FavDialogParts.h"
#include "FileClaim.h"
#include "Prompter.h"
#include "UnfinishedGame.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "mFile.h"
#include "mFunc.h"
#include "mPending.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

frmPending::frmPending(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmPending", QStringLiteral("Pending List Manager"));

    lvPend = FavDialogParts::ReportList(
        this, "lvPend", {"Game (% Completed)", "Time", "Moves", "Score"}, 6225, 4215);

    const auto button = [this](const char* name, const char* caption) {
        return FavDialogParts::Button(this, name, caption, 1095);
    };
    cmdDelete = button("cmdDelete", "Delete ");
    cmdPlay = button("cmdPlay", "Play Now");
    cmdClose = button("cmdClose", "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdPlay);
    buttons->addWidget(cmdClose);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(9, 9, 9, 9);
    form->addWidget(lvPend);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPending::cmdDelete_Click);
    connect(cmdPlay, &QPushButton::clicked, this, &frmPending::cmdPlay_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvPend, &QTreeWidget::itemDoubleClicked, this, &frmPending::cmdPlay_Click);
    new DialogParts::ListEnter(lvPend, [this] {
        cmdPlay_Click();
        return true;
    });

    // Load
    FillList();
    if (gSound) gSound->OrgPend();
}

void frmPending::FillList() {
    lvPend->clear();
    for (const mPending::PendingGame& g : mPending::ReadPendingGames(true)) {
        const GameFileInfo& info = g.Info;
        auto* row = new QTreeWidgetItem(lvPend);
        row->setText(0, mFile::FileTitle(g.Path) + QStringLiteral(" (%1%)").arg(info.Percentage));
        row->setIcon(0, windowIcon());
        row->setData(0, Qt::UserRole, g.Path);
        row->setText(1, mFunc::FormatSeconds(info.Time));
        row->setText(2, QString::number(info.Moves));
        row->setText(3, QString::number(info.Score));
    }
    const bool any = lvPend->topLevelItemCount() > 0;
    cmdPlay->setEnabled(any);
    cmdDelete->setEnabled(any);
    // The first game is where the arrow keys start, but nothing is chosen yet: neither Enter
    // nor a button acts on a row the player has not picked.
    if (any) lvPend->setCurrentItem(lvPend->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

QTreeWidgetItem* frmPending::ChosenRow() const {
    QTreeWidgetItem* row = lvPend->currentItem();
    return row && row->isSelected() ? row : nullptr;
}

void frmPending::cmdDelete_Click() {
    if (QTreeWidgetItem* row = ChosenRow()) {
        // Removed under its claim: a game another copy started since the list was filled
        // stays, as it would come back when it ends there.
        const QString path = row->data(0, Qt::UserRole).toString();
        FileClaim claim;
        if (claim.Claim(path) == FileClaim::Result::Held) {
            Prompter::Current().Message(UnfinishedGame::PendingBeingPlayed(),
                                        Prompter::Icon::Warning);
            return;
        }
        // A file that stays (a folder the player may not change, a read-only disk) keeps its
        // row: the game is still on the list, and the player is told why. One already gone
        // (another copy deleted it) leaves the list.
        QFile file(path);
        if (!file.remove() && QFileInfo::exists(path)) {
            const QString why = file.errorString();
            claim.Release();
            Prompter::Current().Message(
                QStringLiteral("This game of the Pending List could not be deleted: %1 "
                               "stays (%2).")
                    .arg(QDir::toNativeSeparators(path), why),
                Prompter::Icon::Warning);
            return;
        }
        claim.Release();
        delete row;
        // The row that takes its place is current, not chosen.
        lvPend->clearSelection();
        lvPend->setFocus();
    }
    const bool any = lvPend->topLevelItemCount() > 0;
    cmdPlay->setEnabled(any);
    cmdDelete->setEnabled(any);
    mPending::BuildPendMenu();
}

void frmPending::cmdPlay_Click() {
    QTreeWidgetItem* row = ChosenRow();
    if (!row) return;
    const QString path = row->data(0, Qt::UserRole).toString();
    // The manager closes only once the game has started: refused (the game on the board could
    // not go back to its file, this one is being played elsewhere), it stays open over the
    // game that stays on the board, its choice as it was, for the player to try again.
    if (!gGamePlay->PlayPendFile(path)) return;
    hide();
    accept();
}
