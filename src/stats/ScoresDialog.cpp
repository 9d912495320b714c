/*
 * The constructor loads every score through gScore->OpenAllScore and sets loaded_. Unload releases
 * them once, when done or the destructor comes first; the flag makes the other call a no-op.
 */
#include "ScoresDialog.h"

#include "ResultList.h"
#include "cScore.h"

#include <QComboBox>
#include <QPushButton>

ScoresDialog::ScoresDialog(const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    gScore->OpenAllScore();
    loaded_ = true;
}

ScoresDialog::~ScoresDialog() {
    Unload();
}

void ScoresDialog::done(int r) {
    // Released when the dialog closes, not only when it is deleted.
    Unload();
    QDialog::done(r);
}

void ScoresDialog::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    // Skipped when gScore is null.
    if (gScore) gScore->CloseScore();
}

QComboBox* ScoresDialog::NewChoice(const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(200);
    box->setMaxVisibleItems(20);
    return box;
}

QPushButton* ScoresDialog::NewCloseButton() {
    return ResultList::CloseButton(this);
}
