/*
 * Builds the dialog that deals a chosen game by number. The constructor fills the game list from
 * gData's catalogue, the player list from mCustomize and the number box with a random number.
 * cmdSelect_Click checks the number against GetMaxGameNo, then makes the chosen player current,
 * and starts the game only when both pass. The limit is read from the options on each call, so the
 * label and the check agree.
 */
#include "frmChoose.h"

#include "FavDialogParts.h"
#include "GameNo.h"
#include "MenuImages.h"
#include "Prompter.h"
#include "cData.h"
#include "cGamePlay.h"
#include "mCustomize.h"
#include "mFunc.h"
#include "mOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

frmChoose::frmChoose(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmChoose", QStringLiteral("Select a Game Number"));

    auto* frame = new QGroupBox(this);
    imcGames = new QComboBox(frame);
    imcGames->setObjectName(QStringLiteral("imcGames"));
    imcGames->setMinimumWidth(200);
    imcPlayer = new QComboBox(frame);
    imcPlayer->setObjectName(QStringLiteral("imcPlayer"));
    lblName = new QLabel(QStringLiteral("Enter a Game Number between"), frame);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblRange = new QLabel(frame);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    Text1 = new QLineEdit(frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    cmdSelect = new QPushButton(QStringLiteral("Select"), frame);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), frame);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Not auto-default, so even with the focus on Cancel, Enter presses Select.
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Game :"), frame), 0, 0);
    grid->addWidget(imcGames, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Player :"), frame), 1, 0);
    grid->addWidget(imcPlayer, 1, 1);
    grid->addWidget(lblName, 2, 0, 1, 2);
    grid->addWidget(lblRange, 3, 0, 1, 2);
    grid->addWidget(Text1, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSelect, &QPushButton::clicked, this, &frmChoose::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load
    Text1->setText(QString::number(cGamePlay::RandomGameNo()));
    Text1->selectAll();
    // The number box takes what the player types, over the random number.
    Text1->setFocus();
    // With a range setting of 4 the label reads "0 and 9,999" in a locale that groups thousands
    // with commas.
    lblRange->setText(QStringLiteral("0 and ") + MaxText());
    FillGames();
    FillPlayers();
}

qint64 frmChoose::GetMaxGameNo() {
    // An odd stored range counts as the nearest one the options offer.
    const int range = std::clamp<int>(mOptions::GetRangeIndex(), 1, mFunc::MaxRangeIndex);
    // Ten to the power of the range, less one: a range of 6 gives 1,000,000 - 1 = 999,999, and a
    // stored 0 counts as 1, giving 9.
    qint64 max = 1;
    for (int i = 0; i < range; ++i) max *= 10;
    return max - 1;
}

QString frmChoose::MaxText() {
    return QLocale().toString(GetMaxGameNo());
}

void frmChoose::FillGames() {
    const QIcon game = MenuImages::Icon(MenuImages::IndexOf(std::string_view("FILE")) - 1);
    // Game ids run from 1, so id n sits at combo index n - 1.
    for (int gid = 1; gid <= gData->TotalGames(); ++gid)
        imcGames->addItem(game, gData->GetGName(gid));
    imcGames->setCurrentIndex(0);
    // Without a session, or when its game is not in the list, the first game stays chosen.
    const int current =
        gGamePlay ? imcGames->findText(gGamePlay->GameName(), Qt::MatchExactly) : -1;
    if (current >= 0) imcGames->setCurrentIndex(current);
}

void frmChoose::FillPlayers() {
    const QIcon player = MenuImages::Icon(MenuImages::IndexOf(std::string_view("Players")) - 1);
    for (int slot = 1; slot <= mCustomize::GetPlayerCount(); ++slot)
        imcPlayer->addItem(player, mCustomize::GetPlayer(slot));
    const int current = imcPlayer->findText(mCustomize::GetCurPlayer(), Qt::MatchExactly);
    // A current player missing from the list leaves the first one chosen.
    if (current >= 0) imcPlayer->setCurrentIndex(current);
}

void frmChoose::cmdSelect_Click() {
    // A game number is a whole number of at most 15 digits, compared exactly with the limit.
    const auto number = GameNo::FromText(Text1->text());
    // Both ends are refused: with a limit of 999,999, the numbers 0 and 999,999 show the message
    // while 1 and 999,998 pass. Text that does not parse fails as well.
    if (!number || number->Number() <= 0 || number->Number() >= GetMaxGameNo()) {
        ShowRangeMessage();
        return;
    }
    // Nothing is started when the player change fails; the dialog stays open.
    if (!FavDialogParts::ChoosePlayer(imcPlayer)) return;
    // Hidden before StartGame, so the dealt game appears with the dialog already off the screen;
    // accept follows only once the call returns.
    hide();
    gGamePlay->StartGame(imcGames->currentText(), *number, LoadNew, 0, 0, 0);
    accept();
}

void frmChoose::ShowRangeMessage() {
    Prompter::Current().Message(QStringLiteral("Please enter a number between 0 and ") + MaxText(),
                                Prompter::Icon::Information);
    // The box is reset to 0 and focused for the next try.
    Text1->setText(QStringLiteral("0"));
    Text1->setFocus();
}
