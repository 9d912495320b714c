#pragma once

#include "mCustomizeBackground.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Customize Background": what the board shows behind the cards. The choices are a working copy
// that only "Apply" and "OK" store (and then the board is painted anew); saving and deleting
// colour schemes and adding and removing own pictures act on the files and lists at once.
class frmBackGround : public QDialog {
    Q_OBJECT
public:
    explicit frmBackGround(QWidget* parent = nullptr);

    // The working copy, one field per setting.
    qint16 BackIndex = 0;
    qint16 EnableTile = 0;
    qint16 TextureIndex = 1;
    qint16 ColorIndex = 1;
    qint16 FadeIndex = 0;
    qint16 ImageIndex = 1;
    QString SchemeFile;
    QString CustImageFile;
    QString ImageFolderFile;
    qint16 WPTimerValue = 0;
    mCustomize::ColorScheme Scheme;

    QTabWidget* SSTab1;
    QTreeWidget* tvTex;
    QLabel* PicTex;
    QListWidget* lvColor;
    QLabel* PicColor;
    QCheckBox* chkFade;
    QListWidget* lvLarge;
    QLabel* PicLarge;
    QListWidget* lvScheme;
    QLabel* PicCustCol;
    std::array<QSlider*, 6> Slider{};
    QLabel *lbTopR, *lbTopG, *lbTopB, *lbBotR, *lbBotG, *lbBotB;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QListWidget* lvCustImg;
    QLabel* picCustImg;
    QPushButton* cmdAddPic;
    QPushButton* cmdRemovePic;
    QLabel* picImageFolder;
    QComboBox* Drive1;
    QTreeWidget* Dir1;
    QListWidget* File1;
    QCheckBox* chkTile;
    QComboBox* imcTimer;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;

    // The folder the folder list shows, and showing another one (the Change of Dir1): the
    // list marks it as its current row.
    QString Dir1Path() const { return dir1Path_; }
    void SetDir1Path(const QString& folder);

    // A row's full path (its key is the path in upper case).
    static QString RowPath(const QListWidgetItem* row);
    static QString RowKey(const QListWidgetItem* row);

    // False when nothing was kept (the player was told).
    bool cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdAddPic_Click();
    void cmdRemovePic_Click();
    void reject() override; // Cancel, Esc and the close box: nothing is stored

private:
    void BuildTabs();
    void FollowChoice(QListWidget* list, void (frmBackGround::*choose)(QListWidgetItem*));
    void LoadTextures();
    void LoadColors();
    void LoadPictures();
    void LoadSchemes();
    void LoadCustImages();
    void LoadImageFolder();
    void LoadTimerCombo();

    void SSTab1_Click(int tab);
    void tvTex_NodeClick(QTreeWidgetItem* node);
    void lvColor_ItemClick(QListWidgetItem* row);
    void lvLarge_ItemClick(QListWidgetItem* row);
    void lvScheme_ItemClick(QListWidgetItem* row);
    void lvCustImg_ItemClick(QListWidgetItem* row);
    void Slider_Scroll();
    void File1_Click(QListWidgetItem* row);

    void EnableApply();
    void ShowTexture();
    void ShowColor();
    void ShowPicture();
    void ReadSchemeFile();
    // The sliders' colours as the scheme file `path`; a failure gives false, and is told when
    // `tell` says so.
    bool WriteSchemeFile(const QString& path, bool tell = true);
    void TellSchemeNotWritten(const QString& path);
    // The scheme file `path` as it was before Apply replaced it: no file when none `existed`,
    // else the bytes it `was`. False when that could not be done.
    bool PutSchemeFileBack(const QString& path, bool existed, const std::optional<QByteArray>& was);
    void SetSliders();
    void ShowScheme();
    void ShowCustImage();
    void ShowFolderImage();
    void UpdateTile();

    QString dir1Path_;
    bool loading_ = true; // filling the controls is no change of the player's
    // The working copy as it was read at the opening or last stored: Apply and OK write only
    // what the player changed since, so that a dialog left open does not put back over what
    // another copy of the program stored meanwhile.
    struct Kept {
        qint16 BackIndex, EnableTile, TextureIndex, ColorIndex, FadeIndex, ImageIndex;
        QString SchemeFile, CustImageFile, ImageFolderFile;
        qint16 WPTimerValue;
        std::array<qint16, 6> Scheme;
    };
    Kept WorkingCopy() const;
    Kept kept_{};
};
