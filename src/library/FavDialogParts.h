#pragma once

#include <QDialog>
#include <QPushButton>

// What the game library's dialogs are made of alike.
namespace FavDialogParts {

inline constexpr int kTwips = 15;

// A fixed-size dialog with a title bar and a close box only.
inline void SetUp(QDialog* dialog, const char* name, const QString& title) {
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

// A button at least `twips` wide that never takes Enter from the default button.
inline QPushButton* Button(QWidget* parent, const char* name, const char* caption, int twips) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(twips / kTwips);
    b->setAutoDefault(false);
    return b;
}

} // namespace FavDialogParts
