/*
 * Shows the system folder chooser, or lets a test script answer instead.
 */
#include "BrowseFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace BrowseFolder {
namespace {

Answer& Script() {
    static Answer script;
    return script;
}

} // namespace

void SetScript(Answer answer) {
    Script() = std::move(answer);
}

QString BrowseForFolder(QWidget* form, const QString& title, const QString& initialFolder) {
    // A set script answers alone; no dialog appears.
    if (Script()) return Script()(title, initialFolder);
    // A start that is not a directory becomes "", leaving the dialog's own default.
    const QString start = QFileInfo(initialFolder).isDir() ? initialFolder : QString();
    const QString chosen =
        QFileDialog::getExistingDirectory(form, title, start, QFileDialog::ShowDirsOnly);
    // Cancel gives ""; a chosen path is normalised by cleanPath.
    return chosen.isEmpty() ? QString() : QDir::cleanPath(chosen);
}

} // namespace BrowseFolder
