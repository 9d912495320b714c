#pragma once

#include <QString>
#include <functional>

class QWidget;

// The folder chooser: the player picks a folder, starting on a given one.
namespace BrowseFolder {

// The chosen folder's full path, or "" when the player cancels. A starting folder that does not
// exist leaves the dialog on its own default. Only file-system folders can be chosen.
QString BrowseForFolder(QWidget* form, const QString& title, const QString& initialFolder);

// Tests answer here instead (no dialog is shown): the answer is the chosen folder, or "" for
// Cancel. nullptr goes back to the real dialog.
using Answer = std::function<QString(const QString& title, const QString& initialFolder)>;
void SetScript(Answer answer);

} // namespace BrowseFolder
