/*
 * Manages the favourites folder: a tree holds the root, its subfolders and the saved games in
 * each, beside detail frames and buttons to move, rename, delete, create and play. Each tree node
 * carries its path and a kind tag in item data roles, and every command reads the current node
 * through GetSelType and GetSelPath. After any change on disk, FillFavTree rebuilds the tree and
 * the folder combo from scratch and selects the root again. A quarter-second timer, also run on
 * each selection, enables the buttons to suit the selected kind; closing stops the timer and
 * rebuilds the favourites menu.
 */
#include "frmOrgFav.h"

#include "FavDialogParts.h"
#include "FileSystem.h"
#include "Prompter.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "mFavorites.h"
#include "mFile.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace {

using FavDialogParts::kTwips;
// These are item data roles on column 0: the node's path on disk, and its kind tag, which is "FL"
// for a game file, "FLD" for a subfolder and "RFLD" for the root.
constexpr int kPathRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

QString When(const QDateTime& when) {
    return QLocale().toString(when, QLocale::ShortFormat);
}

QLabel* DetailLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text, so a game or folder name containing markup shows exactly as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A frame with a picture at the left and four detail lines beside it.
QGroupBox* DetailFrame(const char* name, const QString& caption, const QIcon& picture,
                       std::initializer_list<QLabel*> labels, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    auto* icon = new QLabel(frame);
    icon->setPixmap(picture.pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    for (QLabel* label : labels) {
        // The labels are made on the dialog and reparented here, so the frame owns them and hides
        // them along with itself.
        label->setParent(frame);
        lines->addWidget(label);
    }
    lines->addStretch(1);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(icon);
    row->addLayout(lines, 1);
    frame->setMinimumHeight(1815 / kTwips);
    // Both frames start hidden; tvFav_NodeClick shows exactly one of them for the selected node.
    frame->hide();
    return frame;
}

void Fail(const QString& what, const QString& path) {
    // `what` carries one %1, which is filled with the path in the platform's separators.
    Prompter::Current().Message(what.arg(QDir::toNativeSeparators(path)), Prompter::Icon::Warning);
}

} // namespace

frmOrgFav::frmOrgFav(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmOrgFav", QStringLiteral("Organize Favorites"));
    // The font is set before the column width is measured below, because that measurement uses it.
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    tvFav = new QTreeWidget(this);
    tvFav->setObjectName(QStringLiteral("tvFav"));
    tvFav->setHeaderHidden(true);
    tvFav->setFixedSize(4335 / kTwips, 5535 / kTwips);

    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
    lbGameName = DetailLabel("lbGameName", this);
    lbGameNo = DetailLabel("lbGameNo", this);
    lbPlayer = DetailLabel("lbPlayer", this);
    lbDate = DetailLabel("lbDate", this);
    frameGame = DetailFrame("frameGame", QStringLiteral("Game Details"), file,
                            {lbGameName, lbGameNo, lbPlayer, lbDate}, this);
    lbfName = DetailLabel("lbfName", this);
    lbfDate = DetailLabel("lbfDate", this);
    lbfAccessed = DetailLabel("lbfAccessed", this);
    lbfModified = DetailLabel("lbfModified", this);
    frameFolder = DetailFrame("frameFolder", QStringLiteral("Folder Details"), folder,
                              {lbfName, lbfDate, lbfAccessed, lbfModified}, this);

    const auto button = [this](const char* name, const char* caption, int twips) {
        return FavDialogParts::Button(this, name, caption, twips);
    };
    auto* frameMove = new QGroupBox(QStringLiteral("Move to Folder"), this);
    frameMove->setObjectName(QStringLiteral("frameMove"));
    icFav = new QComboBox(frameMove);
    icFav->setObjectName(QStringLiteral("icFav"));
    cmdMove = button("cmdMove", "Move ", 975);
    auto* moveRow = new QHBoxLayout;
    moveRow->addStretch(1);
    moveRow->addWidget(cmdMove);
    auto* move = new QVBoxLayout(frameMove);
    move->addWidget(icFav);
    move->addLayout(moveRow);

    // Doubled, as a group box's title takes a mnemonic: it shows one ampersand.
    auto* frameOptions = new QGroupBox(QStringLiteral("Folder && Game Options"), this);
    frameOptions->setObjectName(QStringLiteral("frameOptions"));
    cmdPlay = button("cmdPlay", "Play Now", 1215);
    cmdCreate = button("cmdCreate", "Create Folder", 1215);
    cmdRename = button("cmdRename", "Rename", 1215);
    cmdDelete = button("cmdDelete", "Delete", 1215);
    auto* options = new QGridLayout(frameOptions);
    options->addWidget(cmdPlay, 0, 0);
    options->addWidget(cmdCreate, 0, 1);
    options->addWidget(cmdRename, 1, 0);
    options->addWidget(cmdDelete, 1, 1);
    // The right-hand column is as wide as its longest detail line can be, so a date or a game
    // name is never cut off and the dialog doesn't change size from one selection to the next.
    const QFontMetrics fm(font());
    // A date whose day, month, hour, minute and second all take two digits stands in for the
    // widest date line the locale prints.
    const QString longest =
        QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat);
    const int line = std::max({fm.horizontalAdvance(QStringLiteral("Last Accessed : ") + longest),
                               fm.horizontalAdvance(QStringLiteral("Date Created : ") + longest),
                               fm.horizontalAdvance(QStringLiteral("Game Name : Double Klondike "
                                                                   "Freecell"))});
    // The width is the measured text plus 32 for the frame's 32-pixel picture and another 40, and
    // is never narrower than 3255 twips; all four right-hand frames share it.
    const int column = std::max(3255 / kTwips, line + 32 + 40);
    for (QWidget* w : {static_cast<QWidget*>(frameGame), static_cast<QWidget*>(frameFolder),
                       static_cast<QWidget*>(frameMove), static_cast<QWidget*>(frameOptions)})
        w->setFixedWidth(column);

    cmdClose = button("cmdClose", "Close", 1215);
    cmdClose->setDefault(true);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose);

    auto* details = new QVBoxLayout;
    details->addWidget(frameGame);
    details->addWidget(frameFolder);
    details->addWidget(frameMove);
    details->addWidget(frameOptions);
    details->addStretch(1);
    details->addLayout(closeRow);
    auto* form = new QHBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->addWidget(tvFav);
    form->addLayout(details);
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(tvFav, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { tvFav_NodeClick(node); });
    connect(cmdCreate, &QPushButton::clicked, this, &frmOrgFav::cmdCreate_Click);
    connect(cmdMove, &QPushButton::clicked, this, &frmOrgFav::cmdMove_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmOrgFav::cmdRename_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmOrgFav::cmdDelete_Click);
    connect(cmdPlay, &QPushButton::clicked, this, &frmOrgFav::cmdPlay_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Every 250 ms the buttons are set again from the current selection, in addition to the
    // immediate call from tvFav_NodeClick.
    tmrFav.setInterval(250);
    connect(&tmrFav, &QTimer::timeout, this, &frmOrgFav::tmrFav_Timer);

    // Load
    FillFavTree();
    tmrFav.start();
    if (gSound) gSound->OrgFav();
}

void frmOrgFav::FillFavTree() {
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const auto node = [](QTreeWidgetItem* parent, const QString& path, const QString& text,
                         const QIcon& icon, const char* tag) {
        auto* item = new QTreeWidgetItem(parent, {text});
        item->setIcon(0, icon);
        item->setData(0, kPathRole, path);
        item->setData(0, kTagRole, QLatin1String(tag));
        return item;
    };
    // Entry 0 of each list is skipped, and every entry from index 1 on becomes a game node titled
    // by FavTitle; the folder list below is read the same way.
    const auto files = [&](QTreeWidgetItem* parent, const QString& folder) {
        const QStringList list = mFavorites::GetFolderFiles(folder);
        for (int i = 1; i < list.size(); ++i)
            node(parent, list[i], mFavorites::FavTitle(list[i]), fileIcon, "FL");
    };

    // currentItemChanged is blocked while the tree is cleared and refilled, so tvFav_NodeClick
    // never sees a half-built tree; it is called once at the end instead.
    const QSignalBlocker quiet(tvFav);
    tvFav->clear();
    icFav->clear();
    const QString rootPath = gData->FavFolder();
    auto* root = new QTreeWidgetItem(tvFav, {QStringLiteral("Favorites")});
    root->setIcon(0, folderIcon);
    root->setData(0, kPathRole, rootPath);
    root->setData(0, kTagRole, QStringLiteral("RFLD"));
    // The combo lists the same folders in the tree's order, root first; GetDestFolder reads each
    // entry's path data, not its indented text.
    icFav->addItem(folderIcon, QStringLiteral("Favorites"), rootPath);
    const QStringList folders = mFavorites::GetFavFolders();
    for (int i = 1; i < folders.size(); ++i) {
        const QString name = mFavorites::FavTitle(folders[i]);
        QTreeWidgetItem* item = node(root, folders[i], name, folderIcon, "FLD");
        icFav->addItem(folderIcon, QStringLiteral("    ") + name, folders[i]);
        files(item, folders[i]);
    }
    // The root's own games are added after the subfolders, so folders come first under it.
    files(root, rootPath);
    root->setExpanded(true);
    // Every rebuild, after a move, rename, delete or create, leaves the root selected in the tree
    // and in the combo.
    tvFav->setCurrentItem(root);
    icFav->setCurrentIndex(0);
    tvFav_NodeClick(root);
}

void frmOrgFav::tvFav_NodeClick(QTreeWidgetItem* node) {
    // The node is null when the tree has no current item, and then the details and buttons stay as
    // they were.
    if (!node) return;
    const QString path = node->data(0, kPathRole).toString();
    // Anything not tagged "FL", the root included, shows folder details.
    const bool game = node->data(0, kTagRole).toString() == QLatin1String("FL");
    if (game)
        ShowGameDetails(path);
    else
        ShowFolderDetails(path);
    frameGame->setVisible(game);
    frameFolder->setVisible(!game);
    // The buttons follow at once rather than a quarter second later.
    tmrFav_Timer();
}

void frmOrgFav::ShowGameDetails(const QString& path) {
    const auto fav = mFile::ReadFavInfo(path);
    // A damaged file stays listed so that it can be deleted; its details say it can't be read.
    lbGameName->setText(QStringLiteral("Game Name : ") +
                        (fav ? fav->GameName : QStringLiteral("(cannot be read)")));
    // Without readable info, these lines show only their captions.
    lbGameNo->setText(QStringLiteral("Game No : ") + (fav ? fav->No.ToText() : QString()));
    lbPlayer->setText(QStringLiteral("Added By : ") + (fav ? fav->Player : QString()));
    lbDate->setText(QStringLiteral("Date Created : ") + (fav ? When(fav->DateAdded) : QString()));
}

void frmOrgFav::ShowFolderDetails(const QString& path) {
    const QFileInfo info(path);
    // Paths are compared in absolute form, so the root is recognised however FavFolder writes it;
    // the root shows its real folder name, and subfolders show their FavTitle.
    const bool root = info.absoluteFilePath() == QFileInfo(gData->FavFolder()).absoluteFilePath();
    lbfName->setText(QStringLiteral("Folder Name : ") +
                     (root ? info.fileName() : mFavorites::FavTitle(path)));
    lbfDate->setText(QStringLiteral("Date Created : ") + When(gFileSystem->DateCreated(path)));
    lbfAccessed->setText(QStringLiteral("Last Accessed : ") + When(info.lastRead()));
    lbfModified->setText(QStringLiteral("Last Modified : ") + When(info.lastModified()));
}

// No current node, or a tag not listed here, gives NodeOther.
int frmOrgFav::GetSelType() const {
    const QTreeWidgetItem* node = tvFav->currentItem();
    const QString tag = node ? node->data(0, kTagRole).toString() : QString();
    if (tag == QLatin1String("FL")) return NodeFile;
    if (tag == QLatin1String("FLD")) return NodeFolder;
    if (tag == QLatin1String("RFLD")) return NodeRoot;
    return NodeOther;
}

QString frmOrgFav::GetSelPath() const {
    const QTreeWidgetItem* node = tvFav->currentItem();
    return node ? node->data(0, kPathRole).toString() : QString();
}

QString frmOrgFav::GetDestFolder() const {
    return icFav->currentData().toString();
}

// Move, the destination combo and Play need a game. Rename and Delete are disabled only on the
// root, and their handlers check the kind again before acting.
void frmOrgFav::tmrFav_Timer() {
    const int type = GetSelType();
    const bool file = type == NodeFile;
    cmdMove->setEnabled(file);
    icFav->setEnabled(file);
    cmdPlay->setEnabled(file);
    cmdDelete->setEnabled(type != NodeRoot);
    cmdRename->setEnabled(type != NodeRoot);
}

void frmOrgFav::cmdCreate_Click() {
    // A cancelled prompt gives an empty name, which is passed to CreateFavFolder like any other;
    // the tree is rebuilt only when that call returns a non-empty result.
    const QString answer =
        Prompter::Current()
            .Input(QStringLiteral("Please enter a name for the new folder"),
                   QStringLiteral("Create a Folder"), QStringLiteral("New Folder"))
            .value_or(QString());
    if (!mFavorites::CreateFavFolder(answer).isEmpty()) FillFavTree();
}

void frmOrgFav::cmdMove_Click() {
    if (GetSelType() != NodeFile) return;
    const QString path = GetSelPath();
    const QString dest = GetDestFolder();
    const QString target = gFileSystem->BuildPath(dest, gFileSystem->GetFileName(path));
    // Refusals are critical messages titled with the product name, while a failed move below is a
    // warning that names the destination folder.
    const auto refuse = [](const char* text) {
        Prompter::Current().Message(QLatin1String(text), Prompter::Icon::Critical,
                                    gData->ProdName());
    };
    // One folder however its path is written.
    if (QFileInfo(gFileSystem->GetParentFolderName(path)).canonicalFilePath() ==
        QFileInfo(dest).canonicalFilePath()) {
        refuse("Same Source and Destination Folders !");
        return;
    }
    if (QFileInfo::exists(target)) {
        refuse("Game Already Exists in the destination Folder.");
        return;
    }
    if (!gFileSystem->MoveFile(path, target))
        Fail(QStringLiteral("The favourite could not be moved to %1."), dest);
    // The tree is rebuilt after a failed move too, which moves the selection back to the root.
    FillFavTree();
}

void frmOrgFav::cmdRename_Click() {
    const int type = GetSelType();
    if (type != NodeFile && type != NodeFolder) return;
    const bool file = type == NodeFile;
    const QString path = GetSelPath();
    const QString name = mFavorites::FavTitle(path);
    // A game is renamed inside its own folder, and a folder always inside the favourites root,
    // because the tree holds only one level of folders.
    const QString folder = file ? gFileSystem->GetParentFolderName(path) : gData->FavFolder();
    const QString answer =
        Prompter::Current()
            .Input((file ? QStringLiteral("Please enter a new name for the game:\n")
                         : QStringLiteral("Please enter a new name for the folder:\n")) +
                       name,
                   file ? QStringLiteral("Rename Game") : QStringLiteral("Rename Folder"), name)
            .value_or(QString());
    // When ValidateFavName rejects the answer for this kind and folder, nothing is renamed and the
    // tree is not rebuilt.
    if (!mFavorites::ValidateFavName(answer, file ? mFavorites::FavGame : mFavorites::FavFolderKind,
                                     folder))
        return;
    // Renaming is a move to the path FavPath builds, done by MoveFile for a game and MoveFolder
    // for a folder.
    const QString target = mFavorites::FavPath(folder, answer);
    const bool ok =
        file ? gFileSystem->MoveFile(path, target) : gFileSystem->MoveFolder(path, target);
    if (!ok) Fail(QStringLiteral("%1 could not be renamed."), path);
    FillFavTree();
}

void frmOrgFav::cmdDelete_Click() {
    const int type = GetSelType();
    if (type != NodeFile && type != NodeFolder) return;
    const bool file = type == NodeFile;
    const QString path = GetSelPath();
    const QString name = mFavorites::FavTitle(path);
    const bool yes = file ? Prompter::Current().AskYesNo(
                                QStringLiteral("Are you sure you want to delele the Game ") + name +
                                    QStringLiteral(" ?"),
                                QStringLiteral("Delete Game"))
                          : Prompter::Current().AskYesNo(
                                QStringLiteral("Are you sure you want to remove the Folder ") +
                                    name + QStringLiteral(" and all its contents ?"),
                                QStringLiteral("Delete Folder"));
    if (!yes) return;
    // A failure is reported with the path, and the tree is rebuilt either way.
    const bool ok = file ? gFileSystem->DeleteFile(path) : gFileSystem->DeleteFolder(path);
    if (!ok) Fail(QStringLiteral("%1 could not be deleted."), path);
    FillFavTree();
}

void frmOrgFav::cmdPlay_Click() {
    if (GetSelType() != NodeFile) return;
    const QString path = GetSelPath();
    // The dialog is hidden while PlayFavFile runs and accepted only after it returns, so done()
    // and its menu rebuild come afterwards.
    hide();
    gGamePlay->PlayFavFile(path);
    accept();
}

void frmOrgFav::done(int result) {
    // Every way of closing ends here: Close and Escape reject, and Play accepts. The timer stops
    // first so no tick touches the buttons during teardown, and the favourites menu is rebuilt to
    // take in any change made here.
    tmrFav.stop();
    mFavorites::BuildFavMenu();
    QDialog::done(result);
}
