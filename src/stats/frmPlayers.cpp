#include "frmPlayers.h"

#include "DialogParts.h"
#include "MenuImages.h"
#include "Prompter.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "dlGInput.h"
#include "mCustomize.h"
#include "mPlayers.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace {
// The board's caption names the current player: shown again whenever the player or the name may
// have changed.
void RefreshCaption() {
    if (gGamePlay && gGamePlay->hooks().SetCaption)
        gGamePlay->hooks().SetCaption(gGamePlay->Caption());
}
} // namespace

frmPlayers::frmPlayers(QWidget* parent) : QDialog(parent) {
    DialogParts::SetUp(this, "frmPlayers", QStringLiteral("Players"));

    lvPlayer = new QListWidget(this);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setMinimumSize(240, 280);
    lvPlayer->setUniformItemSizes(true);

    const auto button = [this](const char* name, const char* caption) {
        return DialogParts::Button(this, name, caption, 1350);
    };
    cmdAdd = button("cmdAdd", "New");
    cmdEdit = button("cmdEdit", "Edit");
    cmdDelete = button("cmdDelete", "Delete");
    cmdSelect = button("cmdSelect", "Select");
    cmdCancel = button("cmdCancel", "Cancel");
    cmdSelect->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(cmdAdd);
    side->addWidget(cmdEdit);
    side->addWidget(cmdDelete);
    side->addStretch(1);
    side->addWidget(cmdSelect);
    side->addWidget(cmdCancel);
    auto* form = new QHBoxLayout(this);
    form->addWidget(lvPlayer);
    form->addLayout(side);
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAdd, &QPushButton::clicked, this, &frmPlayers::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPlayers::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPlayers::cmdDelete_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPlayers::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Keys move the selection as well as clicks, and Delete follows whichever does.
    connect(lvPlayer, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { lvPlayer_ItemClick(item); });
    connect(lvPlayer, &QListWidget::itemDoubleClicked, this, &frmPlayers::cmdSelect_Click);

    // Load
    FillPlayers();
    cmdDelete->setEnabled(false);
    if (gSound) gSound->Players();
}

void frmPlayers::FillPlayers() {
    const QSignalBlocker quiet(lvPlayer);
    lvPlayer->clear();
    const QIcon icon = MenuImages::Icon(MenuImages::IndexOf(std::string_view("Players")) - 1);
    const QString current = mCustomize::GetCurPlayer();
    // Every slot is looked at, so a name behind a gap left by another copy still shows.
    for (int slot = 1; slot <= MaxPlayers; ++slot) {
        const QString name = mCustomize::GetPlayer(slot);
        if (name.isEmpty()) continue;
        auto* item = new QListWidgetItem(icon, name, lvPlayer);
        if (name == current) lvPlayer->setCurrentItem(item);
    }
    lvPlayer_ItemClick(lvPlayer->currentItem());
}

QString frmPlayers::SelectedName() const {
    const QListWidgetItem* item = lvPlayer->currentItem();
    return item ? item->text() : QString();
}

void frmPlayers::lvPlayer_ItemClick(QListWidgetItem* item) {
    cmdDelete->setEnabled(item && item->text() != mCustomize::GetCurPlayer());
    cmdEdit->setEnabled(item != nullptr);
}

void frmPlayers::ShowInputDlg(const QString& prompt, const QString& text) {
    if (input_) return;
    input_ = new dlGInput(this);
    connect(input_, &QDialog::finished, this, [this] {
        input_->deleteLater();
        input_ = nullptr;
        FillPlayers();
        RefreshCaption(); // the current player may have been renamed
    });
    input_->ShowInputDlg(prompt, text);
}

void frmPlayers::cmdAdd_Click() {
    if (mCustomize::GetPlayerCount() >= MaxPlayers) {
        Prompter::Current().Message(QStringLiteral("Maximum 20 Players Only!"),
                                    Prompter::Icon::Information, gData->ProdName());
        return;
    }
    ShowInputDlg(QStringLiteral("Add Player"), QString());
}

void frmPlayers::cmdEdit_Click() {
    const QString name = SelectedName();
    if (!name.isEmpty()) ShowInputDlg(QStringLiteral("Edit Player"), name);
}

void frmPlayers::cmdDelete_Click() {
    const QString name = SelectedName();
    if (name.isEmpty()) return;
    // Another copy may have made the chosen player current since the list was filled.
    if (name == mCustomize::GetCurPlayer()) {
        Prompter::Current().Message(mPlayers::CurrentPlayerText(name), Prompter::Icon::Warning,
                                    gData->ProdName());
        FillPlayers();
        return;
    }
    if (!Prompter::Current().AskYesNo(
            QStringLiteral("Are you sure you want to delete this player")))
        return;
    mPlayers::Delete(name);
    FillPlayers();
}

void frmPlayers::cmdSelect_Click() {
    const QString name = SelectedName();
    if (!name.isEmpty() && name != mCustomize::GetCurPlayer()) {
        // Refused by the store, or taken off the list by another copy since the list was
        // filled (the player is told either way): the dialog stays with the player stored in
        // its caption and the list as it is now, to be tried again or closed.
        if (!mCustomize::SetListedCurPlayer(name)) {
            if (!mCustomize::IsListedPlayer(name)) FillPlayers();
            return;
        }
        RefreshCaption();
    }
    accept();
}
