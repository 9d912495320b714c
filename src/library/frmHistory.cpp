/*
 * Shows every move of the engine's move log in a list, including the ones undone after the current
 * position, and writes the same log as a text file. The constructor builds and fills the list
 * once, and it is not refreshed while the dialog is open. HistoryText assembles the export from
 * the game-play object and the engine. ExportHistory stamps that text with today's date and writes
 * it, and cmdExport_Click asks for the path and tells the player how it went.
 */
#include "frmHistory.h"

#include "BoardMenu.h"
#include "CommonDialog.h"
#include "EngineLink.h"
#include "FavDialogParts.h"
#include "FileSystem.h"
#include "GameFile.h"
#include "MenuImages.h"
#include "MoveTexts.h"
#include "Prompter.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "cTable.h"
#include "mCustomize.h"
#include "mFile.h"
#include "mFunc.h"
#include "mGen1.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using FavDialogParts::kTwips;

// The list and the export both read the move log through this, so they show the same moves.
const cEngine& Engine() {
    return EngineLink::Table().Engine();
}

// A small filled box in the colour of the mark, with its meaning beside it.
QLayout* Legend(QWidget* parent, const QColor& colour, const QString& text) {
    auto* box = new QLabel(parent);
    box->setFixedSize(12, 12);
    box->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
    auto* l = new QHBoxLayout;
    l->setSpacing(4);
    l->addWidget(box);
    l->addWidget(new QLabel(text, parent));
    return l;
}

// Only exactly one card takes the singular; 0, 2 and more take the plural.
QByteArray CardsText(int cards) {
    return QByteArray::number(cards) + (cards == 1 ? " Card" : " Cards") + "Moved";
}

} // namespace

frmHistory::frmHistory(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmHistory", QStringLiteral("Game History"));

    lvHistory = MoveTexts::MoveList(this, "lvHistory", QStringLiteral("Move"));
    lvHistory->setMinimumSize(7200 / kTwips, 4500 / kTwips);

    cmdExport = FavDialogParts::Button(this, "cmdExport", "Export", 1095);
    cmdClose = FavDialogParts::Button(this, "cmdClose", "Close", 1095);
    cmdClose->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(Legend(this, MoveTexts::kUndoneOlive, QStringLiteral("Undo")));
    bottom->addSpacing(16);
    bottom->addLayout(Legend(this, MoveTexts::kMarkRed, QStringLiteral("Last Move")));
    bottom->addStretch(1);
    bottom->addWidget(cmdExport);
    bottom->addWidget(cmdClose);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->addWidget(lvHistory);
    form->addLayout(bottom);
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdExport, &QPushButton::clicked, this, &frmHistory::cmdExport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Load
    FillHistory();
    // Columns are fitted after the rows exist, so each is as wide as its longest text.
    DialogParts::FitColumns(lvHistory);
    if (gSound) gSound->History();
}

void frmHistory::FillHistory() {
    lvHistory->clear();
    const cEngine& e = Engine();
    const int c = e.GetTransID();
    const QIcon icon = MenuImages::Icon(MenuImages::IndexOf(std::string_view("History")) - 1);
    // Moves run from 1 to GetTransTop, and GetTransID is the last one in effect. For example, with
    // TransTop 5 and TransID 3, rows 1 and 2 stay plain, row 3 is red and rows 4 and 5 are olive
    // as undone; with TransID 0 every row is olive.
    for (int i = 1; i <= e.GetTransTop(); ++i) {
        auto* row = new QTreeWidgetItem(lvHistory);
        row->setText(0, QString::number(i));
        row->setIcon(0, icon);
        row->setText(1, MoveTexts::SourceText(e, i, 1));
        row->setText(2, MoveTexts::DestText(e, i, 1));
        row->setText(3, QString::number(MoveTexts::CardsMoved(e, i)));
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        if (i == c)
            MoveTexts::PaintRow(row, MoveTexts::kMarkRed, true);
        else if (i > c)
            MoveTexts::PaintRow(row, MoveTexts::kUndoneOlive, false);
    }
    // Rows count from 0 while moves count from 1, so move c is row c - 1; with no move in effect
    // the list stays at its top.
    if (c > 0) lvHistory->scrollToItem(lvHistory->topLevelItem(c - 1));
}

QByteArray frmHistory::HistoryText(const cEngine& e, const QString& date) {
    const GameNo& no = gGamePlay->GameNo_();
    // Every line ends in CR LF, including the last move line.
    QByteArray out;
    out += "Game Name: " + gGamePlay->GameName().toUtf8() + "\r\n";
    out +=
        "Game Number: " + (no.IsText() ? no.ToText().toUtf8() : GameFile::NumberItem(no.Number())) +
        "\r\n";
    out += "Player: " + mCustomize::GetCurPlayer().toUtf8() + "\r\n";
    out += "Moves: " + GameFile::NumberItem(gGamePlay->Moves()) + "\r\n";
    out += "Time: " + mFunc::FormatSeconds(gGamePlay->Time()).toUtf8() + "\r\n";
    out += "Score: " + GameFile::NumberItem(gGamePlay->Score()) + "\r\n";
    out += "Date :" + date.toUtf8() + "\r\n";
    out += "-------Game History-------\r\n";
    for (int i = 1; i <= e.GetTransTop(); ++i) {
        // Each move line reads: number, two spaces, source, two spaces and "->", destination, two
        // spaces, then the card count.
        out += GameFile::NumberItem(i) + "  " + MoveTexts::SourceText(e, i, 1).toUtf8() + "  ->" +
               MoveTexts::DestText(e, i, 1).toUtf8() + "  " +
               CardsText(MoveTexts::CardsMoved(e, i)) + "\r\n";
    }
    return out;
}

bool frmHistory::ExportHistory(const QString& path, QString* why) {
    const QLocale locale = QLocale::system();
    // The date is the moment of export in the system locale's short form, not when the game was
    // played.
    const QString date = locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    return ReplaceFile(path, HistoryText(Engine(), date), why);
}

void frmHistory::cmdExport_Click() {
    CommonDialog* dialog = BoardFileDialog();
    // With no file dialog available, the export ends without telling the player anything.
    if (!dialog) return;
    CommonDialog& cd1 = *dialog;
    cd1.SetFilter(gData->ProdName() + QStringLiteral(" Game History (*.txt)|*.txt"));
    cd1.SetDefaultExt(QStringLiteral(".txt"));
    cd1.SetFileName(mFile::GameFileStem(gGamePlay->GameName(), gGamePlay->GameNo_().ToText()) +
                    QStringLiteral(".txt"));
    cd1.SetInitDir(mGen1::GetSaveInitDir());
    cd1.SetFlags(CommonDialog::OverwritePrompt);
    cd1.ShowSave(this);
    const QString path = cd1.FileName();
    // An empty file name, or a path whose folder doesn't exist, ends the export silently and
    // writes nothing.
    if (path.isEmpty() || !gFileSystem->FolderExists(gFileSystem->GetParentFolderName(path)))
        return;
    QString why;
    if (!ExportHistory(path, &why)) {
        // The warning names the path with the platform's separators and adds the reason
        // ReplaceFile gave.
        Prompter::Current().Message(QStringLiteral("The game history could not be exported to "
                                                   "%1.\n%2")
                                        .arg(QDir::toNativeSeparators(path), why),
                                    Prompter::Icon::Warning);
        return;
    }
    Prompter::Current().Message(QStringLiteral("Successfully Exported"),
                                Prompter::Icon::Information);
}
