#include "CommonDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
CommonDialog::Answer& Script() {
    static CommonDialog::Answer answer;
    return answer;
}
} // namespace

void CommonDialog::SetScript(Answer answer) {
    Script() = std::move(answer);
}

QStringList CommonDialog::QtFilters() const {
    // Every second piece is a pattern; the description before it already names it.
    const QStringList parts = filter_.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i];
        out << (desc.contains(QLatin1Char('('))
                    ? desc
                    : desc + QLatin1String(" (") + parts[i + 1] + QLatin1Char(')'));
    }
    return out;
}

bool CommonDialog::ShowOpen(QWidget* owner) {
    return Show(owner, false);
}
bool CommonDialog::ShowSave(QWidget* owner) {
    return Show(owner, true);
}

bool CommonDialog::Show(QWidget* owner, bool save) {
    QString chosen;
    if (Script()) {
        chosen = Script()(*this, save);
    } else {
        QFileDialog dialog(owner, title_, initDir_);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilters(QtFilters());
        QString ext = defaultExt_;
        if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
        dialog.setDefaultSuffix(ext);
        if (save && !(flags_ & OverwritePrompt))
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    // Cancel leaves no name behind, so no later step can take "" for a file in the working
    // folder.
    fileName_ = chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
    return !fileName_.isEmpty();
}
