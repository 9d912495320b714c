#pragma once

#include <QDialog>
#include <functional>

class QChartView;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

// "Congrats": opens once when a game is won. It shows the result, keeps the won game as a file
// (and as a favourite) as its two boxes say, and offers the next step. However it closes, it
// first saves as the boxes say, then ends the game as won; a next game chosen in it ("New",
// "Select", "Restart") starts only after that, with the dialog gone.
class frmFinish : public QDialog {
    Q_OBJECT
public:
    explicit frmFinish(QWidget* parent = nullptr);
    ~frmFinish() override;

    // Opens the dialog for the game just won, modal but without waiting for it; it deletes
    // itself when closed. Nothing happens while one is already open.
    static frmFinish* ShowFinish();
    static frmFinish* Current();

    // The two boxes, remembered between wins (1 ticked, 0 not).
    static int AddtoFav();
    static bool SetAddtoFav(int value); // false when the store refused it
    static int SaveFile();
    static bool SetSaveFile(int value);

    // The save dialog for the finished game, as the "Save" command shows it.
    void SaveNow();

    QGroupBox* Frame1 = nullptr;
    QChartView* chFin = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QCheckBox* chkFav = nullptr;
    QCheckBox* chkSave = nullptr;
    QLineEdit* txtSave = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QToolBar* Toolbar1 = nullptr;

    // The path the won game is saved to in `folder`.
    static QString SavePath(const QString& folder);

    void done(int r) override;

private:
    void Load();
    void Unload();
    void chkFav_Click();
    void chkSave_Click();
    void cmdBrowse_Click();
    void ShowSavePath(const QString& folder);
    void Toolbar1_ButtonClick(const QString& key);

    std::function<void()> next_; // the next game, once the dialog has gone
    bool unloaded_ = false;
};
