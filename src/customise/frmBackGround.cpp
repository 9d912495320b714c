/*
 * Edits the board's background: six tab pages, whose index is the kind of background chosen
 * (BackIndex), each with its list and preview, plus the tile check box and the wallpaper timer.
 * The constructor reads the stored settings into the working fields and the controls, takes kept_
 * as the baseline, and clears loading_. Each choice sets a working field, redraws its preview and
 * enables Apply; Apply writes only what differs from kept_ in one registry batch, with the scheme
 * file, and redraws the board. Saving or deleting a scheme and adding or removing a custom picture
 * act on files and lists at once.
 */
#include "frmBackGround.h"

#include "DialogGeometry.h"
#include "DialogParts.h"
#include "FileSystem.h"
#include "MenuImages.h"
#include "PictureProvider.h"
#include "Prompter.h"
#include "SafeFileName.h"
#include "cData.h"
#include "cFunc.h"
#include "cSound.h"
#include "frmMain.h"
#include "mCustomize.h"
#include "mRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Paths are looked up by the upper-case key, so two spellings of one path differing only in letter
// case find one row, while the path role keeps the spelling to store and open.
constexpr int kTagRole = Qt::UserRole;      // a setting's index, 1-based
constexpr int kKeyRole = Qt::UserRole + 1;  // a file's full path in upper case
constexpr int kPathRole = Qt::UserRole + 2; // the file's full path as it is

// The number of the player's picture list in the list store that gFunc keeps.
constexpr int kCustomPictures = 0; // the list of the player's own pictures

// The picture files the image-folder list shows; other files in the folder are not listed.
const QStringList& FolderPictures() {
    static const QStringList patterns{QStringLiteral("*.bmp"), QStringLiteral("*.gif"),
                                      QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    return patterns;
}

// The combo's entries in order: an entry's index is the timer value stored, 0 for "None" to 5 for
// "Session".
constexpr std::array<const char*, 6> kTimerEntries{"None",     "5 Seconds", "15 Seconds",
                                                   "1 Minute", "Game",      "Session"};

QIcon Image(const char* key) {
    return MenuImages::Icon(MenuImages::IndexOf(std::string_view(key)) - 1);
}

// A 16-by-16 square of the colour, the size the lists' icons are set to.
QIcon Swatch(QRgb colour) {
    QPixmap p(16, 16);
    p.fill(QColor::fromRgb(colour));
    return QIcon(p);
}

// A fixed 160-by-120 framed box made without a parent; the layout that takes it reparents it into
// the page.
QLabel* Preview(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(160, 120);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true); // the words of a picture that can't be shown
    return l;
}

// A preview painted by the picture provider over its whole box.
template <typename F> void PaintPreview(QLabel* box, F&& paint) {
    // The pixmap is the box's size and starts black, so whatever the paint leaves uncovered shows
    // black.
    QPixmap p(box->size());
    p.fill(Qt::black);
    if (gPictures) {
        QPainter painter(&p);
        paint(painter, QRect(QPoint(0, 0), box->size()));
    }
    box->setPixmap(p);
}

// A picture file stretched to the preview; a file that is there and can't be shown says why,
// so the player knows before choosing it. Nothing is shown for no file.
void ShowFile(QLabel* box, const QString& path) {
    // Cleared first, so an earlier picture or message never stays beside another file's choice; a
    // missing file leaves the box empty.
    box->clear();
    if (!QFileInfo(path).isFile()) return;
    QString why;
    const QImage image =
        mCustomize::ReadPictureFile(path, box->size() * box->devicePixelRatioF(), &why);
    if (image.isNull())
        box->setText(QStringLiteral("This picture can't be shown: %1.").arg(why));
    else
        box->setPixmap(QPixmap::fromImage(image));
}

// The tree's one column is as wide as its longest entry: a long name scrolls, never shortened.
void WholeEntries(QTreeWidget* tree) {
    // Left stretching, the only section would be sized to the view's width instead of its
    // contents, and a long entry would get no horizontal scroll.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
}

// The width a list needs for its widest entry beside a scroll bar.
int EntriesWidth(QAbstractItemView* view) {
    // Counts the scroll bar whether or not it shows, so no entry is covered when it appears:
    // widest entry 200, frames 2 each, bar 17 gives 221.
    return view->sizeHintForColumn(0) + 2 * view->frameWidth() +
           view->verticalScrollBar()->sizeHint().width();
}

QListWidgetItem* RowWithKey(QListWidget* list, const QString& key) {
    // The first row whose key matches, or null; a null given to setCurrentItem leaves the list
    // with no current row.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kKeyRole).toString() == key) return list->item(i);
    return nullptr;
}

QListWidgetItem* RowWithTag(QListWidget* list, int tag) {
    // A stored index with no row, such as 0 or one beyond the count, gives null.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kTagRole).toInt() == tag) return list->item(i);
    return nullptr;
}

QListWidgetItem* FileRow(QListWidget* list, const QString& path, const QString& text) {
    // Keeps both the upper-case key and the path as given; the row's text may differ from both.
    auto* row = new QListWidgetItem(text, list);
    row->setData(kKeyRole, path.toUpper());
    row->setData(kPathRole, path);
    return row;
}

} // namespace

QString frmBackGround::RowPath(const QListWidgetItem* row) {
    return row ? row->data(kPathRole).toString() : QString();
}
QString frmBackGround::RowKey(const QListWidgetItem* row) {
    return row ? row->data(kKeyRole).toString() : QString();
}

frmBackGround::frmBackGround(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBackGround"));
    setWindowTitle(QStringLiteral("Customize Background"));
    DialogGeometry::MakeFixed(this, 8400, 7200);

    BuildTabs();

    chkTile = new QCheckBox(QStringLiteral("Tile Background"));
    chkTile->setObjectName(QStringLiteral("chkTile"));
    auto* timerFrame = new QGroupBox(QStringLiteral("Change Background Every"));
    imcTimer = new QComboBox;
    imcTimer->setObjectName(QStringLiteral("imcTimer"));
    (new QHBoxLayout(timerFrame))->addWidget(imcTimer);
    cmdOK = DialogGeometry::Button(this, "cmdOK", QStringLiteral("OK"), {}, true);
    cmdCancel = DialogGeometry::Button(this, "cmdCancel", QStringLiteral("Cancel"), {});
    cmdApply = DialogGeometry::Button(this, "cmdApply", QStringLiteral("Apply"), {});

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkTile);
    bottom->addWidget(timerFrame);
    bottom->addStretch();
    bottom->addWidget(cmdOK, 0, Qt::AlignBottom);
    bottom->addWidget(cmdCancel, 0, Qt::AlignBottom);
    bottom->addWidget(cmdApply, 0, Qt::AlignBottom);
    auto* all = new QVBoxLayout(this);
    all->addWidget(SSTab1);
    all->addLayout(bottom);

    // Opening: the stored settings into the working copy and the controls.
    cmdApply->setEnabled(false);
    // An out-of-range stored kind opens the nearest page: 7 opens page 5, −1 page 0.
    BackIndex = qint16(std::clamp<int>(mCustomize::GetBackIndex(), 0, 5));
    EnableTile = mCustomize::GetEnableTile();
    // Set before the tab signal is connected, so opening calls no SSTab1_Click.
    SSTab1->setCurrentIndex(BackIndex);
    UpdateTile();
    chkTile->setChecked(EnableTile == 1);
    LoadTextures();
    LoadColors();
    LoadPictures();
    // Set before LoadSchemes, which highlights this file's row and reads its colours.
    SchemeFile = mCustomize::GetSchemeFile();
    LoadSchemes();
    CustImageFile = mCustomize::GetCustImageFile();
    // When the stored picture is missing from the player's list, the default picture is put on the
    // list, so the list has it to offer.
    if (!gFunc->IsExists(kCustomPictures, CustImageFile))
        gFunc->AddtoLIST(kCustomPictures, gData->DefaultCustImageFile());
    LoadCustImages();
    LoadImageFolder();
    LoadTimerCombo();
    // Taken after every Load step, so Apply compares the player's choices with what the dialog
    // opened showing.
    kept_ = WorkingCopy();
    // From here the list-following handlers, Slider_Scroll and SetDir1Path treat changes as the
    // player's.
    loading_ = false;

    connect(SSTab1, &QTabWidget::currentChanged, this, &frmBackGround::SSTab1_Click);
    // A row is chosen by a click on it or by moving to it with the keys; what is stored is
    // what the list shows highlighted.
    connect(tvTex, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { tvTex_NodeClick(node); });
    connect(tvTex, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (!loading_ && node && node->isSelected()) tvTex_NodeClick(node);
    });
    FollowChoice(lvColor, &frmBackGround::lvColor_ItemClick);
    connect(chkFade, &QCheckBox::clicked, this, [this] {
        FadeIndex = chkFade->isChecked() ? 1 : 0;
        ShowColor();
        EnableApply();
    });
    FollowChoice(lvLarge, &frmBackGround::lvLarge_ItemClick);
    FollowChoice(lvScheme, &frmBackGround::lvScheme_ItemClick);
    for (QSlider* s : Slider)
        connect(s, &QSlider::valueChanged, this, &frmBackGround::Slider_Scroll);
    connect(cmdSave, &QPushButton::clicked, this, &frmBackGround::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmBackGround::cmdDelete_Click);
    FollowChoice(lvCustImg, &frmBackGround::lvCustImg_ItemClick);
    connect(cmdAddPic, &QPushButton::clicked, this, &frmBackGround::cmdAddPic_Click);
    connect(cmdRemovePic, &QPushButton::clicked, this, &frmBackGround::cmdRemovePic_Click);
    // activated comes only from the player, not from setCurrentIndex in LoadImageFolder.
    connect(Drive1, &QComboBox::activated, this,
            [this](int i) { SetDir1Path(Drive1->itemText(i)); });
    // Activating a folder rebuilds the tree around it: the way down to it, then its subfolders.
    connect(Dir1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* node) {
        if (node) SetDir1Path(node->data(0, kPathRole).toString());
    });
    // Return opens the folder and only that: the half-made choice is not OK's to apply.
    new DialogParts::ListEnter(
        Dir1,
        [this] {
            SetDir1Path(Dir1->currentItem()->data(0, kPathRole).toString());
            return true;
        },
        DialogParts::ListEnter::Row::Current);
    FollowChoice(File1, &frmBackGround::File1_Click);
    connect(imcTimer, &QComboBox::activated, this, [this](int i) {
        WPTimerValue = qint16(i);
        EnableApply();
    });
    connect(chkTile, &QCheckBox::clicked, this, [this] {
        EnableTile = chkTile->isChecked() ? 1 : 0;
        EnableApply();
    });
    connect(cmdApply, &QPushButton::clicked, this, &frmBackGround::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmBackGround::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackGround::cmdCancel_Click);

    // FitToFont grows the fixed size with a larger font; FitToLayout then grows it to what the
    // pages' layouts need, within the screen.
    DialogGeometry::FitToFont(this);
    DialogGeometry::FitToLayout(this);
    if (gSound) gSound->Background();
}

void frmBackGround::FollowChoice(QListWidget* list,
                                 void (frmBackGround::*choose)(QListWidgetItem*)) {
    // The member is called on this dialog; a click on the row already highlighted chooses it
    // again, rewriting the same value and enabling Apply.
    connect(list, &QListWidget::itemClicked, this, choose);
    // Only a row that is also selected: a list that gets the focus marks a first row as current
    // without choosing it.
    connect(list, &QListWidget::currentItemChanged, this, [this, choose](QListWidgetItem* row) {
        if (!loading_ && row && row->isSelected()) (this->*choose)(row);
    });
}

void frmBackGround::BuildTabs() {
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Pages are added in the order of BackIndex: 0 Textures, 1 Colors, 2 Pictures, 3 Color
    // Schemes, 4 Custom Images, 5 Image Folders.
    auto page = [this](const QString& caption) {
        auto* w = new QWidget;
        SSTab1->addTab(w, caption);
        return new QGridLayout(w);
    };
    auto list = [](const char* name) {
        auto* l = new QListWidget;
        l->setObjectName(QLatin1String(name));
        // 16-pixel icons, the size Swatch paints.
        l->setIconSize(QSize(16, 16));
        return l;
    };

    QGridLayout* g = page(QStringLiteral("Textures"));
    tvTex = new QTreeWidget;
    tvTex->setObjectName(QStringLiteral("tvTex"));
    tvTex->setHeaderHidden(true);
    WholeEntries(tvTex);
    PicTex = Preview("PicTex");
    g->addWidget(tvTex, 0, 0, 2, 1);
    g->addWidget(PicTex, 0, 1, Qt::AlignTop);

    g = page(QStringLiteral("Colors"));
    lvColor = list("lvColor");
    PicColor = Preview("PicColor");
    chkFade = new QCheckBox(QStringLiteral("Fade Background"));
    chkFade->setObjectName(QStringLiteral("chkFade"));
    g->addWidget(lvColor, 0, 0, 3, 1);
    g->addWidget(PicColor, 0, 1, Qt::AlignTop);
    g->addWidget(chkFade, 1, 1, Qt::AlignTop);
    // The empty third row takes the extra height, keeping the preview and the check box at the
    // top.
    g->setRowStretch(2, 1);

    g = page(QStringLiteral("Pictures"));
    lvLarge = list("lvLarge");
    PicLarge = Preview("PicLarge");
    PicLarge->setScaledContents(true);
    g->addWidget(lvLarge, 0, 0, 2, 1);
    g->addWidget(PicLarge, 0, 1, Qt::AlignTop);

    g = page(QStringLiteral("Color Schemes"));
    lvScheme = list("lvScheme");
    PicCustCol = Preview("PicCustCol");
    std::array<QLabel**, 6> labels{&lbTopR, &lbTopG, &lbTopB, &lbBotR, &lbBotG, &lbBotB};
    constexpr std::array<const char*, 6> labelNames{"lbTopR", "lbTopG", "lbTopB",
                                                    "lbBotR", "lbBotG", "lbBotB"};
    auto* sliders = new QGridLayout;
    for (int f = 0; f < 2; ++f) {
        auto* frame = new QGroupBox(f == 0 ? QStringLiteral("Top Color") : "Bottom Color");
        auto* fl = new QGridLayout(frame);
        for (int c = 0; c < 3; ++c) {
            // Sliders 0 to 2 are the top red, green and blue, 3 to 5 the bottom ones: f 1 and c 2
            // give Slider(5) and lbBotB.
            const int i = f * 3 + c;
            auto* s = new QSlider(Qt::Horizontal);
            s->setObjectName(QStringLiteral("Slider(%1)").arg(i));
            s->setRange(0, 255);
            s->setSingleStep(1);
            s->setPageStep(5);
            Slider[std::size_t(i)] = s;
            auto* l = new QLabel;
            l->setObjectName(QLatin1String(labelNames[std::size_t(i)]));
            // Room for texts such as "Green (255)" that ShowScheme writes.
            l->setMinimumWidth(70);
            *labels[std::size_t(i)] = l;
            fl->addWidget(l, c, 0);
            fl->addWidget(s, c, 1);
        }
        sliders->addWidget(frame, 0, f);
    }
    // Made without a parent; the page's layout takes them.
    cmdSave = DialogGeometry::Button(nullptr, "cmdSave", QStringLiteral("Save As.."), {});
    cmdDelete = DialogGeometry::Button(nullptr, "cmdDelete", QStringLiteral("Delete"), {});
    auto* schemeButtons = new QVBoxLayout;
    schemeButtons->addWidget(PicCustCol);
    schemeButtons->addWidget(cmdSave);
    schemeButtons->addWidget(cmdDelete);
    schemeButtons->addStretch();
    g->addWidget(lvScheme, 0, 0);
    g->addLayout(schemeButtons, 0, 1);
    g->addLayout(sliders, 1, 0, 1, 2);

    g = page(QStringLiteral("Custom Images"));
    lvCustImg = list("lvCustImg");
    picCustImg = Preview("picCustImg");
    picCustImg->setScaledContents(true);
    cmdAddPic = DialogGeometry::Button(nullptr, "cmdAddPic", QStringLiteral("Add"), {});
    cmdRemovePic = DialogGeometry::Button(nullptr, "cmdRemovePic", QStringLiteral("Remove"), {});
    auto* custButtons = new QVBoxLayout;
    custButtons->addWidget(picCustImg);
    custButtons->addWidget(cmdAddPic);
    custButtons->addWidget(cmdRemovePic);
    custButtons->addStretch();
    g->addWidget(lvCustImg, 0, 0);
    g->addLayout(custButtons, 0, 1);

    g = page(QStringLiteral("Image Folders"));
    picImageFolder = Preview("picImageFolder");
    picImageFolder->setScaledContents(true);
    auto* folderFrame = new QGroupBox(QStringLiteral("Select a Folder"));
    auto* fl = new QGridLayout(folderFrame);
    Drive1 = new QComboBox;
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The folder list shows the way down to the chosen folder, one level per step in, and
    // the folders inside it.
    Dir1 = new QTreeWidget;
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setHeaderHidden(true);
    Dir1->setIconSize(QSize(16, 16));
    Dir1->setIndentation(12);
    // No expand marks and no collapsing: SetDir1Path shows the whole tree expanded.
    Dir1->setRootIsDecorated(false);
    Dir1->setItemsExpandable(false);
    WholeEntries(Dir1);
    File1 = list("File1");
    fl->addWidget(Drive1, 0, 0);
    fl->addWidget(Dir1, 1, 0);
    fl->addWidget(File1, 0, 1, 2, 1);
    g->addWidget(folderFrame, 0, 0);
    g->addWidget(picImageFolder, 0, 1, Qt::AlignTop);
}

// Opening, step by step.

void frmBackGround::LoadTextures() {
    TextureIndex = mCustomize::GetTextureIndex();
    tvTex->clear();
    auto* root = new QTreeWidgetItem(tvTex, {QStringLiteral("Textures")});
    root->setData(0, kKeyRole, QStringLiteral("Main0"));
    root->setIcon(0, Image("Background"));
    if (gPictures) {
        const QStringList groups = gPictures->GetTextureGroups();
        // Element 0 of the groups list is its count and the names follow; the count is cut to the
        // names there are: {"3", "A", "B"} gives two groups.
        const int groupCount = std::min<int>(groups.value(0).toInt(), int(groups.size()) - 1);
        const int count = gPictures->GetTextureCount();
        // Groups are numbered from 1 in list order, and each texture names its group by that
        // number.
        for (int g = 1; g <= groupCount; ++g) {
            auto* group = new QTreeWidgetItem(root, {groups[g]});
            group->setData(0, kKeyRole, groups[g]);
            group->setIcon(0, Image("FOLDER"));
            int n = 0;
            for (int e = 1; e <= count; ++e) {
                if (gPictures->GetTextureGroup(e) != g) continue;
                auto* leaf =
                    new QTreeWidgetItem(group, {QStringLiteral("%1 %2").arg(groups[g]).arg(++n)});
                leaf->setData(0, kTagRole, e);
                leaf->setIcon(0, Image("Background"));
                // The stored texture is made current and its group opened; with no match no leaf
                // is current.
                if (e == TextureIndex) {
                    group->setExpanded(true);
                    tvTex->setCurrentItem(leaf);
                }
            }
        }
    }
    root->setExpanded(true);
    ShowTexture();
}

void frmBackGround::LoadColors() {
    ColorIndex = mCustomize::GetColorIndex();
    FadeIndex = mCustomize::GetFadeIndex();
    lvColor->clear();
    const int count = gPictures ? gPictures->GetColorCount() : 0;
    for (int i = 1; i <= count; ++i) {
        auto* row = new QListWidgetItem(Swatch(gPictures->GetColorValue(i)),
                                        gPictures->GetColorName(i), lvColor);
        row->setData(kTagRole, i);
    }
    // A stored index with no row leaves no row highlighted; the preview still draws from the
    // index.
    lvColor->setCurrentItem(RowWithTag(lvColor, ColorIndex));
    ShowColor();
    chkFade->setChecked(FadeIndex == 1);
}

void frmBackGround::LoadPictures() {
    ImageIndex = mCustomize::GetImageIndex();
    lvLarge->clear();
    const int count = gPictures ? gPictures->GetImageCount() : 0;
    for (int i = 1; i <= count; ++i) {
        auto* row = new QListWidgetItem(Image("Background"), gPictures->GetImageName(i), lvLarge);
        row->setData(kTagRole, i);
    }
    lvLarge->setCurrentItem(RowWithTag(lvLarge, ImageIndex));
    ShowPicture();
}

void frmBackGround::LoadSchemes() {
    // Held true until return and then put back, so reloading after a save or delete, with its
    // highlighting and slider moves, counts as no choice.
    const QScopedValueRollback filling(loading_, true);
    lvScheme->clear();
    const QString folder = gData->SchemeFolder();
    for (const QString& name : gFileSystem->GetFiles(folder)) {
        // A name typed by the player is kept safe on disk; the list shows it as typed.
        QListWidgetItem* row =
            FileRow(lvScheme, gFileSystem->BuildPath(folder, name), OriginalName(name));
        row->setIcon(Image("Background"));
    }
    // Highlighted by SchemeFile's upper-case key, but the colours are read from SchemeFile itself,
    // listed or not.
    lvScheme->setCurrentItem(RowWithKey(lvScheme, SchemeFile.toUpper()));
    ReadSchemeFile();
    SetSliders();
}

void frmBackGround::LoadCustImages() {
    const QScopedValueRollback filling(loading_, true);
    lvCustImg->clear();
    const QStringList list = gFunc->GetLIST(kCustomPictures);
    // Same list form as the texture groups: element 0 the count, then the paths.
    const int count = std::min<int>(list.value(0).toInt(), int(list.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        const QString& path = list[i];
        // Paths differing only in letter case stand for one picture: it is listed once.
        if (!gFileSystem->FileExists(path) || RowWithKey(lvCustImg, path.toUpper())) continue;
        QListWidgetItem* row = FileRow(lvCustImg, path, path);
        row->setToolTip(path);
        row->setIcon(Image("FILE"));
    }
    // Row 0 is highlighted unless a row matches CustImageFile, however cased.
    if (lvCustImg->count() > 0) lvCustImg->setCurrentRow(0);
    if (QListWidgetItem* row = RowWithKey(lvCustImg, CustImageFile.toUpper()))
        lvCustImg->setCurrentItem(row);
    ShowCustImage();
}

void frmBackGround::LoadImageFolder() {
    ImageFolderFile = mCustomize::GetImageFolderFile();
    Drive1->clear();
    for (const QFileInfo& drive : QDir::drives()) Drive1->addItem(drive.absolutePath());
    const QFileInfo file(ImageFolderFile);
    const QString folder = file.absolutePath();
    // Each drive that begins the folder's path is made current in turn, so the last such drive in
    // the list stays chosen.
    for (int i = 0; i < Drive1->count(); ++i)
        if (folder.startsWith(Drive1->itemText(i))) Drive1->setCurrentIndex(i);
    SetDir1Path(folder);
    ShowFolderImage();
}

void frmBackGround::LoadTimerCombo() {
    WPTimerValue = mCustomize::GetWPTimerValue();
    // An odd stored value shows as "None", and that is what Apply would store.
    if (WPTimerValue < 0 || WPTimerValue >= qint16(kTimerEntries.size())) WPTimerValue = 0;
    imcTimer->clear();
    for (const char* entry : kTimerEntries) imcTimer->addItem(Image("Options"), entry);
    // The value is the combo's index: 3 shows "1 Minute".
    imcTimer->setCurrentIndex(WPTimerValue);
}

void frmBackGround::SetDir1Path(const QString& folder) {
    dir1Path_ = folder;
    Dir1->clear();
    QDir dir(folder);
    QStringList levels;
    // Collects the folder and each folder above it, root first: "/a/b" gives "/", "/a", "/a/b"; a
    // folder that can't go up ends the climb there.
    for (QDir up(folder);;) {
        levels.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp()) break;
    }
    auto node = [](QTreeWidgetItem* parent, const QString& path, const QString& text) {
        auto* n = new QTreeWidgetItem(parent, {text});
        n->setData(0, kPathRole, path);
        n->setIcon(0, Image("FOLDER"));
        n->setToolTip(0, path);
        return n;
    };
    QTreeWidgetItem* chosen = nullptr;
    for (const QString& level : levels) {
        const QString name = QFileInfo(level).fileName();
        if (chosen) {
            // Each deeper level hangs under the one before, so the tree is one chain ending at the
            // folder.
            chosen = node(chosen, level, name);
        } else {
            // The top level shows its full path, since a root has no file name of its own.
            chosen = node(nullptr, level, name.isEmpty() ? level : name);
            Dir1->addTopLevelItem(chosen);
        }
    }
    // The subfolders hang under the chosen folder, whose node the loop left in chosen.
    for (const QString& sub : gFileSystem->GetSubFolders(folder))
        node(chosen, gFileSystem->BuildPath(folder, sub), sub);
    Dir1->expandAll();
    Dir1->setCurrentItem(chosen);
    Dir1->scrollToItem(chosen);
    File1->clear();
    // Files matching the picture patterns, sorted by name whatever the letter case.
    for (const QString& name :
         dir.entryList(FolderPictures(), QDir::Files, QDir::Name | QDir::IgnoreCase))
        File1->addItem(name);
    File1->setToolTip(folder);
    // The way down to the folder and the pictures' names are read whole: each list widens to
    // its widest entry, and the dialog with them, never narrower than it was, as far as the
    // screen has room for the dialog. A longer entry scrolls across in its list.
    DialogGeometry::WidenWithinScreen(this,
                                      {{Dir1, EntriesWidth(Dir1)}, {File1, EntriesWidth(File1)}});
    // Once open, stepping into a folder enables Apply when it holds a picture and disables it when
    // it holds none.
    if (!loading_) cmdApply->setEnabled(File1->count() > 0);
}

// The player's choices.

void frmBackGround::SSTab1_Click(int tab) {
    BackIndex = qint16(tab);
    UpdateTile();
    // Apply is enabled when the page differs from the stored kind; going back to the stored page
    // leaves it as it was.
    if (BackIndex != mCustomize::GetBackIndex()) cmdApply->setEnabled(true);
}

void frmBackGround::UpdateTile() {
    // Pages 2, 4 and 5 (Pictures, Custom Images, Image Folders) take tiling; on the others the box
    // shows but can't be changed.
    chkTile->setEnabled(BackIndex == 2 || BackIndex == 4 || BackIndex == 5);
}

void frmBackGround::tvTex_NodeClick(QTreeWidgetItem* node) {
    // The root and group nodes carry no tag and choose nothing.
    if (!node || !node->data(0, kTagRole).isValid()) return;
    TextureIndex = qint16(node->data(0, kTagRole).toInt());
    ShowTexture();
    EnableApply();
}

void frmBackGround::lvColor_ItemClick(QListWidgetItem* row) {
    if (!row) return;
    ColorIndex = qint16(row->data(kTagRole).toInt());
    ShowColor();
    EnableApply();
}

void frmBackGround::lvLarge_ItemClick(QListWidgetItem* row) {
    if (!row) return;
    ImageIndex = qint16(row->data(kTagRole).toInt());
    ShowPicture();
    EnableApply();
}

void frmBackGround::lvScheme_ItemClick(QListWidgetItem* row) {
    if (!row) return;
    // Reads the chosen file's colours into Scheme, then moves the sliders to them.
    SchemeFile = RowPath(row);
    ReadSchemeFile();
    SetSliders();
    EnableApply();
}

void frmBackGround::Slider_Scroll() {
    // Held back while SetSliders moves the sliders one at a time: a Scheme read from all six
    // midway would mix new and old colours.
    if (loading_) return;
    Scheme = {qint16(Slider[0]->value()), qint16(Slider[1]->value()), qint16(Slider[2]->value()),
              qint16(Slider[3]->value()), qint16(Slider[4]->value()), qint16(Slider[5]->value())};
    ShowScheme();
    EnableApply();
}

void frmBackGround::lvCustImg_ItemClick(QListWidgetItem* row) {
    if (!row) return;
    CustImageFile = RowPath(row);
    ShowCustImage();
    EnableApply();
}

void frmBackGround::File1_Click(QListWidgetItem* row) {
    if (!row) return;
    // The path is built from the folder the list shows and the row's name.
    ImageFolderFile = gFileSystem->BuildPath(dir1Path_, row->text());
    ShowFolderImage();
    EnableApply();
}

void frmBackGround::EnableApply() {
    // Only enables; a stored Apply disables it again.
    cmdApply->setEnabled(true);
}

// Previews.

void frmBackGround::ShowTexture() {
    if (!gPictures) return;
    const QPixmap tile = gPictures->GetTexture(TextureIndex);
    PaintPreview(PicTex,
                 [&](QPainter& p, const QRect& box) { gPictures->PaintTiled(p, box, tile); });
}

void frmBackGround::ShowColor() {
    if (!gPictures) return;
    const QRgb top = gPictures->GetColorValue(ColorIndex);
    // Fade draws from the colour at the top to black at the bottom; without it both ends are the
    // colour, a flat fill.
    const QRgb bottom = FadeIndex != 0 ? qRgb(0, 0, 0) : top;
    PaintPreview(PicColor, [&](QPainter& p, const QRect& box) {
        gPictures->PaintGradient(p, box, top, bottom);
    });
}

void frmBackGround::ShowPicture() {
    // The preview scales the image to its box.
    if (gPictures) PicLarge->setPixmap(gPictures->GetImage(ImageIndex));
}

void frmBackGround::ReadSchemeFile() {
    // A file refused leaves the colours as they were, and says why.
    QString why;
    if (const auto read = mCustomize::ReadSchemeFile(SchemeFile, &why))
        Scheme = *read;
    else
        Prompter::Current().Message(why, Prompter::Icon::Warning, QStringLiteral("Color Schemes"));
}

bool frmBackGround::WriteSchemeFile(const QString& path, bool tell) {
    if (gFileSystem->WriteFile(path, cData::SchemeFileBytes(Scheme.TopR, Scheme.TopG, Scheme.TopB,
                                                            Scheme.BotR, Scheme.BotG, Scheme.BotB)))
        return true;
    // Apply passes tell false and reports only after it has tried to put the file back.
    if (tell) TellSchemeNotWritten(path);
    return false;
}

void frmBackGround::TellSchemeNotWritten(const QString& path) {
    Prompter::Current().Message(QStringLiteral("The color scheme could not be written to %1.")
                                    .arg(QDir::toNativeSeparators(path)),
                                Prompter::Icon::Critical, QStringLiteral("Color Schemes"));
}

void frmBackGround::SetSliders() {
    // Put back rather than cleared, as LoadSchemes calls this with loading_ already set.
    const bool wasLoading = loading_;
    loading_ = true; // the sliders follow the colours; that is no change by the player
    const std::array<qint16, 6> v{Scheme.TopR, Scheme.TopG, Scheme.TopB,
                                  Scheme.BotR, Scheme.BotG, Scheme.BotB};
    for (std::size_t i = 0; i < 6; ++i) Slider[i]->setValue(v[i]);
    loading_ = wasLoading;
    ShowScheme();
}

void frmBackGround::ShowScheme() {
    if (gPictures)
        PaintPreview(PicCustCol, [&](QPainter& p, const QRect& box) {
            gPictures->PaintGradient(p, box, qRgb(Scheme.TopR, Scheme.TopG, Scheme.TopB),
                                     qRgb(Scheme.BotR, Scheme.BotG, Scheme.BotB));
        });
    const std::array<QLabel*, 6> labels{lbTopR, lbTopG, lbTopB, lbBotR, lbBotG, lbBotB};
    constexpr std::array<const char*, 3> names{"Red", "Green", "Blue"};
    for (std::size_t i = 0; i < 6; ++i)
        labels[i]->setText(
            QStringLiteral("%1 (%2)").arg(QLatin1String(names[i % 3])).arg(Slider[i]->value()));
}

void frmBackGround::ShowCustImage() {
    ShowFile(picCustImg, CustImageFile);
}

void frmBackGround::ShowFolderImage() {
    ShowFile(picImageFolder, ImageFolderFile);
}

// Storing, and closing.

bool frmBackGround::cmdApply_Click() {
    // The choice counts whole or not at all: a setting the store refuses, or a scheme file that
    // can't be written, leaves the board, the stored settings, the scheme file and Apply as they
    // were, and the player is told. The file is written last, inside the settings' transaction,
    // so that its failure takes the settings back; a commit that fails after it puts the file
    // back as it was, so that the next start does not show the new colours with the old
    // settings. The box waits until the store is free again.
    // Only what the player changed is written (see kept_); the scheme file only when its
    // colours or the scheme chosen changed.
    const Kept now = WorkingCopy();
    // Compared with kept_: a scheme chosen anew or colours moved writes the file; neither leaves
    // it alone.
    const bool writeScheme = now.SchemeFile != kept_.SchemeFile || now.Scheme != kept_.Scheme;
    const bool existed = writeScheme && gFileSystem->FileExists(SchemeFile);
    // The old contents are read only when the file exists, to be put back if the commit fails.
    const std::optional<QByteArray> before =
        existed ? gFileSystem->ReadFile(SchemeFile) : std::nullopt;
    bool schemeWritten = true;
    bool fileReplaced = false;
    const auto changed = [](const auto& mine, const auto& was, auto set) {
        // Equal to the kept value is success without a write; otherwise the setter's answer
        // counts: a ColorIndex kept at 3 and chosen as 5 calls SetColorIndex(5).
        return mine == was || set(mine);
    };
    const bool stored = mRegistry::Batch([&] {
        // && stops at the first refused setting; those after it are not tried.
        if (!(changed(BackIndex, kept_.BackIndex, mCustomize::SetBackIndex) &&
              changed(EnableTile, kept_.EnableTile, mCustomize::SetEnableTile) &&
              changed(TextureIndex, kept_.TextureIndex, mCustomize::SetTextureIndex) &&
              changed(ColorIndex, kept_.ColorIndex, mCustomize::SetColorIndex) &&
              changed(FadeIndex, kept_.FadeIndex, mCustomize::SetFadeIndex) &&
              changed(ImageIndex, kept_.ImageIndex, mCustomize::SetImageIndex) &&
              changed(SchemeFile, kept_.SchemeFile, mCustomize::SetSchemeFile) &&
              changed(CustImageFile, kept_.CustImageFile, mCustomize::SetCustImageFile) &&
              changed(ImageFolderFile, kept_.ImageFolderFile, mCustomize::SetImageFolderFile) &&
              changed(WPTimerValue, kept_.WPTimerValue, mCustomize::SetWPTimerValue)))
            return false;
        if (!writeScheme) return true;
        schemeWritten = WriteSchemeFile(SchemeFile, false);
        // Recorded so that only a file this Apply wrote is put back.
        fileReplaced = schemeWritten;
        return schemeWritten;
    });
    // The baseline moves only with a stored Apply, so the next Apply writes what differs from the
    // store.
    if (stored) kept_ = now;
    // A failed putting back is told as an unwritten file too.
    if (!stored && fileReplaced && !PutSchemeFileBack(SchemeFile, existed, before))
        schemeWritten = false;
    // One message, for either the failed write or the failed putting back.
    if (!schemeWritten) TellSchemeNotWritten(SchemeFile);
    if (!stored) return false;
    cmdApply->setEnabled(false);
    // The board is redrawn only after the store has kept the choice.
    mCustomize::ApplyBackground();
    return true;
}

frmBackGround::Kept frmBackGround::WorkingCopy() const {
    // The colours go in too, so a moved slider counts as a change in Apply's scheme test.
    return {BackIndex,
            EnableTile,
            TextureIndex,
            ColorIndex,
            FadeIndex,
            ImageIndex,
            SchemeFile,
            CustImageFile,
            ImageFolderFile,
            WPTimerValue,
            {Scheme.TopR, Scheme.TopG, Scheme.TopB, Scheme.BotR, Scheme.BotG, Scheme.BotB}};
}

bool frmBackGround::PutSchemeFileBack(const QString& path, bool existed,
                                      const std::optional<QByteArray>& was) {
    // A file this Apply created is deleted; true when none is left.
    if (!existed) return !gFileSystem->FileExists(path) || gFileSystem->DeleteFile(path);
    // A file that was there but could not be read can't be put back: it stays replaced.
    return was && gFileSystem->WriteFile(path, *was);
}

void frmBackGround::cmdOK_Click() {
    // What could not be kept stays in the dialog, to be tried again or cancelled.
    if (!cmdApply_Click()) return;
    // The provider's background pictures are freed only after a stored Apply; an OK that fails
    // keeps them for the open dialog.
    if (gPictures) gPictures->FreeBackgrounds();
    accept();
}

void frmBackGround::cmdCancel_Click() {
    reject();
}

void frmBackGround::reject() {
    // Cancel, Escape and the window's close all reach this through QDialog, so each frees the
    // background pictures.
    if (gPictures) gPictures->FreeBackgrounds();
    QDialog::reject();
}

// Acting on files at once.

void frmBackGround::cmdSave_Click() {
    const QString caption = QStringLiteral("Color Schemes");
    QString name;
    // Asks until a name passes IsValidName, or the player cancels or gives an empty answer.
    for (;;) {
        const std::optional<QString> answer = Prompter::Current().Input(
            QStringLiteral("Please Enter a Name"), caption, QStringLiteral("Color Scheme 1"));
        if (!answer || answer->isEmpty()) return;
        if (IsValidName(*answer)) {
            name = *answer;
            break;
        }
        Prompter::Current().Message(
            QStringLiteral("Name should not contain these characters : /\\:*?\"<>|"),
            Prompter::Icon::Critical);
    }
    // Whatever else the name holds (a lone "..", a control character), the file stays in the
    // scheme folder.
    const QString path = gFileSystem->BuildPath(gData->SchemeFolder(), ListedFileName(name));
    // An existing scheme of that name is overwritten only on a Yes.
    if (gFileSystem->FileExists(path) &&
        !Prompter::Current().AskYesNo(
            QStringLiteral("A scheme already exists with the name \"%1\". "
                           "Do you want to overwrite ?")
                .arg(name),
            caption))
        return;
    // Writes the colours as they stand now, whether or not Apply has stored them; a failed write
    // leaves the choice and the list as they were.
    if (!WriteSchemeFile(path)) return;
    SchemeFile = path;
    // The reloaded list highlights the saved scheme and reads its colours back.
    LoadSchemes();
}

void frmBackGround::cmdDelete_Click() {
    QListWidgetItem* row = lvScheme->currentItem();
    if (!row) return;
    // The default scheme is matched by upper-case key, however its path is cased.
    if (RowKey(row) == gData->DefaultSchemeFile().toUpper()) {
        Prompter::Current().Message(QStringLiteral("Default Scheme cannot be deleted."),
                                    Prompter::Icon::Critical);
        return;
    }
    const QString path = RowPath(row);
    // Deleted at once, outside Apply; then the default scheme is chosen and its file made again.
    if (gFileSystem->FileExists(path)) gFileSystem->DeleteFile(path);
    SchemeFile = gData->DefaultSchemeFile();
    gData->CreateDefaultSchemeFile();
    LoadSchemes();
}

void frmBackGround::cmdAddPic_Click() {
    if (!gMain) return;
    // The board's common dialog is used, so with no board nothing opens.
    CommonDialog& cd1 = gMain->cd1;
    cd1.SetFileName(QString());
    cd1.SetFilter(QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    cd1.SetInitDir(mCustomize::GetCustImageInitDir());
    if (!cd1.ShowOpen(this)) return;
    const QString path = cd1.FileName();
    if (!QFileInfo(path).isFile()) return;
    // A full list takes no more pictures; the chosen one is still previewed and chosen. A list
    // the store refuses to write (the player is told) leaves the dialog as it was.
    if (!gFunc->AddtoLIST(kCustomPictures, path) && !gFunc->IsExists(kCustomPictures, path) &&
        gFunc->GetLIST(kCustomPictures).value(0).toInt() < gFunc->GetLIST_Max())
        return;
    CustImageFile = path;
    // Only where the next dialog starts: refused (the player is told), it stays as it was.
    mCustomize::SetCustImageInitDir(gFileSystem->GetParentFolderName(path));
    // Reloaded with the picture highlighted when it is listed; the preview shows CustImageFile
    // either way.
    LoadCustImages();
}

void frmBackGround::cmdRemovePic_Click() {
    QListWidgetItem* row = lvCustImg->currentItem();
    if (!row) return;
    const QString defaultPicture = gData->DefaultCustImageFile();
    // The default picture, matched by upper-case key, can't leave the list.
    if (RowKey(row) == defaultPicture.toUpper()) {
        Prompter::Current().Message(QStringLiteral("Default Picture cannot be deleted."),
                                    Prompter::Icon::Critical);
        return;
    }
    // The picture leaves the list and the stored choice together, or, refused by the store (the
    // player is told), neither: it is still listed and chosen as it was.
    const QString removed = RowPath(row);
    if (!mRegistry::Batch([&] {
            return gFunc->RemoveListItem(kCustomPictures, removed) &&
                   mCustomize::SetCustImageFile(defaultPicture);
        }))
        return;
    // The working choice follows the store only after the batch held.
    CustImageFile = defaultPicture;
    LoadCustImages();
}
