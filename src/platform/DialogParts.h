#pragma once

#include "Twips.h"

#include <QDialog>
#include <QPushButton>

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

// A button at least `twips` wide that never takes Enter from the default button.
inline QPushButton* Button(QWidget* parent, const char* name, const char* caption, int twips) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(twips / kTwips);
    b->setAutoDefault(false);
    return b;
}

} // namespace DialogParts
