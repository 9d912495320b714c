#include "dlGInput.h"

#include "DialogParts.h"
#include "Prompter.h"
#include "cData.h"
#include "mCustomize.h"
#include "mPlayers.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

dlGInput::dlGInput(QWidget* parent) : QDialog(parent) {
    DialogParts::SetUp(this, "dlGInput", gData ? gData->ProdName() : QString());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(MaxNameLength);
    Text1->setMinimumWidth(260);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* form = new QVBoxLayout(this);
    form->addWidget(Label1);
    form->addWidget(Text1);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &dlGInput::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void dlGInput::ShowInputDlg(const QString& prompt, const QString& text) {
    Label1->setText(prompt);
    Text1->setText(text);
    Text1->selectAll();
    oldName_ = Text1->text();
    open();
    Text1->setFocus();
}

void dlGInput::OKButton_Click() {
    const QString name = Text1->text();
    const QString title = gData ? gData->ProdName() : QString();
    const auto refuse = [&](const char* why, Prompter::Icon icon = Prompter::Icon::Critical) {
        Prompter::Current().Message(QLatin1String(why), icon, title);
        Text1->setFocus();
        Text1->selectAll();
    };
    if (name.isEmpty()) return refuse("Please Enter a Valid Name");
    // Unchanged names are refused too: an edit that changes nothing has nothing to store.
    if (mPlayers::FindSlot(name) != 0) return refuse("Player Exists !");
    if (Store(name)) return accept();
    // Another copy of the program may have changed the slots since the box opened: the name is
    // listed now, or the last free slot is taken. A refused write was told by the store.
    if (mPlayers::FindSlot(name) != 0) return refuse("Player Exists !");
    if (oldName_.isEmpty() && mPlayers::FindSlot(QString()) == 0)
        return refuse("Maximum 20 Players Only!", Prompter::Icon::Information);
    // The player being edited is gone: there is nothing left to rename, and the list behind
    // the box is filled again as it now stands.
    if (!oldName_.isEmpty() && mPlayers::FindSlot(oldName_) == 0) {
        Prompter::Current().Message(mCustomize::NotListedText(oldName_), Prompter::Icon::Warning,
                                    title);
        reject();
    }
}

bool dlGInput::Store(const QString& name) {
    if (oldName_.isEmpty()) return mPlayers::Add(name);
    return mPlayers::Rename(oldName_, name);
}
