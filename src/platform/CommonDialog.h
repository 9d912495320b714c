#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The board window's one file dialog, shared by every use (game files, exports, sounds,
// pictures). Each use sets what it needs; what it leaves alone keeps what the last use set,
// but for the title: a title names one showing only, so a use that sets none carries the file
// dialog's own ("Open", "Save As") and never the title of an earlier, different use.
// A cancelled dialog is no choice: FileName() is "" afterwards and Show* return false, whatever
// an earlier use left in the properties.
class CommonDialog {
public:
    // Ask before replacing an existing file in the save dialog.
    static constexpr int OverwritePrompt = 2;

    QString FileName() const { return fileName_; }
    void SetFileName(const QString& v) { fileName_ = v; }
    // Pairs of description and pattern, separated by "|": "Games (*.vq0)|*.vq0|...".
    QString Filter() const { return filter_; }
    void SetFilter(const QString& v) { filter_ = v; }
    QString InitDir() const { return initDir_; }
    void SetInitDir(const QString& v) { initDir_ = v; }
    // Added to a name typed without an extension (".vq0" or "vq0").
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& v) { defaultExt_ = v; }
    int Flags() const { return flags_; }
    void SetFlags(int v) { flags_ = v; }
    // The title of the next showing; "" again once it has been shown.
    QString DialogTitle() const { return title_; }
    void SetDialogTitle(const QString& v) { title_ = v; }

    // The Qt file dialogs; the chosen full path lands in FileName().
    bool ShowOpen(QWidget* owner = nullptr);
    bool ShowSave(QWidget* owner = nullptr);

    // Tests answer the dialogs here instead (no dialog is shown): the answer is the chosen
    // path, or "" for Cancel. nullptr goes back to the Qt dialogs.
    using Answer = std::function<QString(const CommonDialog& dialog, bool save)>;
    static void SetScript(Answer answer);

    // The filter as the Qt dialog takes it, one entry per pair, the patterns in parentheses
    // and separated by blanks: "Pictures (*.bmp *.jpg)".
    QStringList QtFilters() const;

private:
    bool Show(QWidget* owner, bool save);

    QString fileName_, filter_, initDir_, defaultExt_, title_;
    int flags_ = 0;
};
