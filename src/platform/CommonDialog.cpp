#include "CommonDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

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
    // The filter keeps the classic form, "Description|*.a;*.b|...", whose pattern pieces use
    // ";" between patterns. Qt reads the patterns from the parentheses at the end of each
    // entry and splits them on blanks, so "(*.bmp;*.jpg)" would look for one odd name and
    // list nothing. Each entry is its description followed by its own patterns with blanks;
    // a description that already ends in the same patterns drops them, so they show once.
    static const QRegularExpression between(QStringLiteral("[;\\s]+"));
    const QStringList parts = filter_.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(between, Qt::SkipEmptyParts);
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        QString desc = parts[i].trimmed();
        const qsizetype open = desc.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && desc.endsWith(QLatin1Char(')')) &&
            desc.mid(open + 1, desc.size() - open - 2).split(between, Qt::SkipEmptyParts) ==
                patterns)
            desc = desc.left(open).trimmed();
        const QString list = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        out << (desc.isEmpty() ? list : desc + QLatin1Char(' ') + list);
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
    title_.clear();
    // Cancel leaves no name behind, so no later step can take "" for a file in the working
    // folder.
    fileName_ = chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
    return !fileName_.isEmpty();
}
