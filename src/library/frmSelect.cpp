#include "frmSelect.h"

#include "FavDialogParts.h"
#include "HelpViewer.h"
#include "MenuImages.h"
#include "PictureProvider.h"
#include "TableText.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "mCustomize.h"
#include "mFunc.h"
#include "mSelect.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QIconEngine>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

using TableText::Q;

constexpr int kFormWidth = 11820; // twips, before the details grow it
constexpr int kFormHeight = 7725;
constexpr int kTreeWidth = 3720; // twips, before it widens for the longest game name
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;

const QColor kListBlack(0, 0, 0);
const QColor kListChosen(200, 0, 0);

// The board's pictures that stand for each list, and for the tree's and details' images.
struct IconOf {
    std::string_view key;
    std::string_view picture;
};
constexpr IconOf kListIcons[] = {
    {"All", "Select"},   {"Pend", "OrgPend"},  {"Fav", "OrgFav"}, {"Hot", "Hot"},
    {"Inc", "AutoSave"}, {"Fin", "HighScore"}, {"Std", "New"},    {"Org", "Q1"},
    {"Save", "Save"},    {"rSave", "Recent"},  {"rOpen", "Open"}, {"rPlay", "Restart"},
};
constexpr IconOf kNodeIcons[] = {
    {"Game1", "Q1"},      {"Game", "FILE"},         {"Player", "Players"},
    {"Folder", "FOLDER"}, {"FolderOpen", "FOLDER"},
};

QIcon Picture(std::string_view picture) {
    return MenuImages::Icon(MenuImages::IndexOf(picture) - 1);
}

QIcon ListIcon(const QString& key) {
    for (const IconOf& i : kListIcons)
        if (key == Q(i.key)) return Picture(i.picture);
    return {};
}

QIcon Bullet() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(192, 0, 0));
    g.drawEllipse(QRectF(5, 5, 6, 6));
    return QIcon(p);
}

QIcon NodeIcon(const QString& key) {
    if (key == QLatin1String("Bullet")) return Bullet();
    for (const IconOf& i : kNodeIcons)
        if (key == Q(i.key)) return Picture(i.picture);
    return {};
}

// A node's picture, and another one while it is selected. The board's pictures are drawn at any
// size by their own engine, which takes no extra pixmaps; this one asks each picture for the
// size and mode it is painted at.
class SelectedIconEngine : public QIconEngine {
public:
    SelectedIconEngine(QIcon normal, QIcon selected)
        : normal_(std::move(normal)), selected_(std::move(selected)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Of(mode).paint(painter, rect, Qt::AlignCenter, Normal(mode), state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Of(mode).pixmap(size, Normal(mode), state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Of(mode).pixmap(size, scale, Normal(mode), state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Of(mode).actualSize(size, Normal(mode), state);
    }
    QIconEngine* clone() const override { return new SelectedIconEngine(normal_, selected_); }

private:
    const QIcon& Of(QIcon::Mode mode) const {
        return mode == QIcon::Selected ? selected_ : normal_;
    }
    // The selected picture is shown as drawn, not tinted again by the style.
    static QIcon::Mode Normal(QIcon::Mode mode) {
        return mode == QIcon::Selected ? QIcon::Normal : mode;
    }
    QIcon normal_, selected_;
};

QIcon NodeIcon(const QString& key, const QString& selectedKey) {
    if (selectedKey.isEmpty()) return NodeIcon(key);
    return QIcon(new SelectedIconEngine(NodeIcon(key), NodeIcon(selectedKey)));
}

// The game name of the catalogue that takes the most room in `fm`.
QString WidestGameName(const QFontMetrics& fm) {
    QString name;
    for (int gid = 1; gData && gid <= gData->TotalGames(); ++gid)
        if (fm.horizontalAdvance(gData->GetGName(gid)) > fm.horizontalAdvance(name))
            name = gData->GetGName(gid);
    return name;
}

// The widest detail lines an entry can have: the longest game name of the catalogue, a number
// of 15 digits, a late date in the locale's form, the largest counts.
QStringList WidestDetails() {
    const QString name = WidestGameName(QFontMetrics{QFont()});
    const QDateTime late(QDate(2026, 12, 28), QTime(23, 58, 58));
    return {QStringLiteral("Game Name :") + name,
            QStringLiteral("Game Number :888888888888888"),
            QStringLiteral("Date Played :") + QLocale().toString(late, QLocale::ShortFormat),
            QStringLiteral("Date Added :") + QLocale().toString(late, QLocale::ShortFormat),
            QStringLiteral("Total Moves :888888"), // a game holds up to 100,000 moves
            QStringLiteral("Score Achieved :-88888"),
            QStringLiteral("Time Taken : ") + mFunc::FormatSeconds(99 * 3600 + 58 * 60 + 58),
            QStringLiteral("Percentage Completed :100%")};
}

// Makes `view` wider by `more` (narrower for a negative one): what stands to its right moves
// along, and the form's width changes by as much.
void Stretch(QDialog* form, QWidget* view, int more) {
    if (more == 0) return;
    const int edge = view->x() + view->width();
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != view && !w->isWindow() && w->x() >= edge) w->move(w->x() + more, w->y());
    view->resize(view->width() + more, view->height());
    form->setFixedSize(form->width() + more, form->height());
}

// Widens `view` to `need`, never narrows it.
void Widen(QDialog* form, QWidget* view, int need) {
    Stretch(form, view, std::max(0, need - view->width()));
}

// The form within its screen: what the screen has no room for is taken from the game tree, as
// far as it is wider than it was placed, and then from the details, the right side staying
// centred over them. The tree's entries then scroll across, as a long one does, and an entry or
// a detail line is read whole where the pointer rests on it.
void FitToScreen(QDialog* form, QTreeWidget* tvRight, QListWidget* lvSub,
                 std::initializer_list<QWidget*> overDetails) {
    int over = form->width() - DialogParts::ScreenRoom(form).width();
    if (over <= 0) return;
    const int fromTree = std::clamp(tvRight->width() - kTreeWidth / kTwips, 0, over);
    Stretch(form, tvRight, -fromTree);
    over = std::min(over - fromTree, lvSub->width() / 2);
    if (over <= 0) return;
    // The details now scroll across: their scroll bar takes room below the lines, not from them.
    const int bar = lvSub->horizontalScrollBar()->sizeHint().height();
    for (QWidget* w : overDetails)
        w->move(w->x() - over / 2, w->y() + (w->y() > lvSub->y() ? bar : 0));
    lvSub->resize(lvSub->width() - over, lvSub->height() + bar);
    form->setFixedSize(form->width() - over, form->height() + bar);
    // What stands over the details and is wider than they are keeps within the form, in the
    // room to the right of the tree.
    const int left = tvRight->x() + tvRight->width() + 4, right = form->width() - 4;
    for (QWidget* w : overDetails) {
        const int x = std::max(w->x(), left);
        w->setGeometry(x, w->y(), std::min(w->x() + w->width(), right) - x, w->height());
    }
}

// The lists' names are read whole, each after its picture, without scrolling across.
void FitListNames(QDialog* form, QListWidget* lvMain) {
    const int frame = 2 * lvMain->frameWidth() + 2 * lvMain->spacing();
    Widen(form, lvMain, lvMain->sizeHintForColumn(0) + frame + 4);
}

// Every game's name is read whole in the tree, one level in under its list's node, with the room
// of a scroll bar beside it.
void FitGameNames(QDialog* form, QTreeWidget* tvRight) {
    auto* root = new QTreeWidgetItem(tvRight, {QStringLiteral(" ")});
    auto* leaf = new QTreeWidgetItem(root, {WidestGameName(tvRight->fontMetrics())});
    leaf->setIcon(0, NodeIcon(QStringLiteral("Game")));
    root->setExpanded(true);
    const QAbstractItemView* view = tvRight; // the column's wish is public on the view
    const int need = view->sizeHintForColumn(0) + 2 * tvRight->frameWidth() +
                     tvRight->verticalScrollBar()->sizeHint().width() + 4;
    tvRight->clear();
    Widen(form, tvRight, need);
}

} // namespace

frmSelect::frmSelect(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmSelect", QStringLiteral("Select a Game"));
    // Modal to the board only: the rules it opens stay readable, scrollable and linked beside
    // it while the player chooses.
    setWindowModality(Qt::WindowModal);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    lvMain = new QListWidget(this);
    lvMain->setObjectName(QStringLiteral("lvMain"));
    lvMain->setGeometry(Twips(360, 495, 2655, 6735));
    // All twelve lists in view at once, each with its picture.
    lvMain->setIconSize(QSize(24, 24));
    lvMain->setSpacing(1);
    lvMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvMain->setTextElideMode(Qt::ElideRight);

    tvRight = new QTreeWidget(this);
    tvRight->setObjectName(QStringLiteral("tvRight"));
    tvRight->setGeometry(Twips(3420, 810, kTreeWidth, 5970));
    tvRight->setHeaderHidden(true);
    tvRight->setColumnCount(1);
    // An entry too long for the tree (a long game name with a long number) is scrolled to,
    // never shortened.
    tvRight->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvRight->header()->setStretchLastSection(false);

    imcPlayer = new QComboBox(this);
    imcPlayer->setObjectName(QStringLiteral("imcPlayer"));
    imcPlayer->setGeometry(Twips(8325, 630, 2385, 375));
    imcPlayer->setToolTip(QStringLiteral("Select Player"));

    lbGame = new QLabel(this);
    lbGame->setObjectName(QStringLiteral("lbGame"));
    lbGame->setGeometry(Twips(7920, 1440, 3255, 330));
    lbGame->setAlignment(Qt::AlignCenter);
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSizeF(11.25);
    title.setBold(true);
    lbGame->setFont(title);
    lbGame->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); background: transparent;"));

    // The preview fills the room above the details, so no part of the deal hides under them.
    Pic = new QLabel(this);
    Pic->setObjectName(QStringLiteral("Pic"));
    Pic->setGeometry(Twips(7650, 1800, 3645, 2295));
    Pic->setAlignment(Qt::AlignCenter);

    lvSub = new QListWidget(this);
    lvSub->setObjectName(QStringLiteral("lvSub"));
    lvSub->setGeometry(Twips(7920, 4140, 3255, 2055));
    lvSub->setSelectionMode(QAbstractItemView::NoSelection);
    lvSub->setFocusPolicy(Qt::NoFocus);
    lvSub->setIconSize(QSize(16, 16));

    const auto button = [this](const char* name, const char* caption, QRect at) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(at);
        DialogParts::FitCaption(b);
        return b;
    };
    lbPlay = button("lbPlay", "Play", Twips(8955, 6435, 1095, 450));
    lbCancel = button("lbCancel", "Cancel", Twips(9045, 6435, 855, 450));
    lbRules = button("lbRules", "Rules", Twips(10125, 6435, 855, 450));
    lbPlay->setDefault(true);
    FitDetails();
    // Tab goes through the buttons as they stand: Cancel, Play, Rules.
    setTabOrder(lbCancel, lbPlay);
    setTabOrder(lbPlay, lbRules);
    // The rules are read beside the game they are for: its name, preview and details.
    setProperty(HelpViewer::kKeepInView,
                lbGame->geometry().united(Pic->geometry()).united(lvSub->geometry()));
    connect(lbPlay, &QPushButton::clicked, this, &frmSelect::lbPlay_Click);
    connect(lbCancel, &QPushButton::clicked, this, &frmSelect::lbCancel_Click);
    connect(lbRules, &QPushButton::clicked, this, &frmSelect::lbRules_Click);
    connect(lvMain, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { lvMain_ItemClick(item); });
    connect(tvRight, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { tvRight_NodeClick(node); });

    FitGameNames(this, tvRight);

    // Load
    FillPlayers();
    BuildLists();
    FitListNames(this, lvMain);
    FitToScreen(this, tvRight, lvSub, {imcPlayer, lbGame, Pic, lbPlay, lbCancel, lbRules});
    if (gSound) gSound->SelectDialog();
}

frmSelect::~frmSelect() = default;

void frmSelect::FitDetails() {
    // Every detail line is read whole, without scrolling: where the font needs more room than
    // the form's own size gives, the details grow (and the form with them) to the right and
    // down, and the rest of the right side moves along.
    const QIcon bullet = NodeIcon(QStringLiteral("Bullet"));
    lvSub->ensurePolished();
    const QStringList widest = WidestDetails();
    for (const QString& line : widest) lvSub->addItem(new QListWidgetItem(bullet, line));
    const int frame = 2 * lvSub->frameWidth() + 2 * lvSub->spacing();
    const int width = lvSub->sizeHintForColumn(0) + frame + 4;
    // Seven lines: the most any entry shows.
    const int height = 7 * lvSub->sizeHintForRow(0) + frame + 2;
    lvSub->clear();
    const int wider = std::max(0, width - lvSub->width());
    const int taller = std::max(0, height - lvSub->height());
    for (QWidget* w :
         std::initializer_list<QWidget*>{imcPlayer, lbGame, Pic, lbPlay, lbCancel, lbRules})
        w->move(w->x() + wider / 2, w->y() + (w->y() > lvSub->y() ? taller : 0));
    lvSub->setGeometry(lvSub->x(), lvSub->y(), lvSub->width() + wider, lvSub->height() + taller);
    setFixedSize(kFormWidth / kTwips + wider, kFormHeight / kTwips + taller);
    // The chosen game's name is read whole in its own larger font, centred where it was.
    const QFontMetrics title(lbGame->font());
    const int grow =
        std::max(0, title.horizontalAdvance(WidestGameName(title)) + 8 - lbGame->width());
    lbGame->setGeometry(lbGame->x() - grow / 2, lbGame->y(), lbGame->width() + grow,
                        std::max(lbGame->height(), title.height() + 2));
}

void frmSelect::FillPlayers() {
    imcPlayer->clear();
    const QIcon player = NodeIcon(QStringLiteral("Player"));
    for (int slot = 1; slot <= mCustomize::GetPlayerCount(); ++slot)
        imcPlayer->addItem(player, mCustomize::GetPlayer(slot));
    if (imcPlayer->count() > 0) imcPlayer->setCurrentIndex(0);
    const int current = imcPlayer->findText(mCustomize::GetCurPlayer(), Qt::MatchExactly);
    if (current >= 0) imcPlayer->setCurrentIndex(current);
}

void frmSelect::BuildLists() {
    const QSignalBlocker quiet(lvMain);
    lvMain->clear();
    for (const mSelect::ListDef& l : mSelect::Lists) {
        const QString key = Q(l.key);
        auto* item = new QListWidgetItem(ListIcon(key), Q(l.title), lvMain);
        item->setData(KeyRole, key);
    }
    // The list last played from; the first list when the stored key names none.
    const QString stored = mSelect::GetMainKey();
    QListWidgetItem* chosen = lvMain->item(0);
    for (int i = 0; i < lvMain->count(); ++i)
        if (lvMain->item(i)->data(KeyRole).toString() == stored) chosen = lvMain->item(i);
    lvMain->setCurrentItem(chosen);
    lvMain_ItemClick(chosen);
}

void frmSelect::ResetListColors() {
    for (int i = 0; i < lvMain->count(); ++i) lvMain->item(i)->setForeground(kListBlack);
}

void frmSelect::lvMain_ItemClick(QListWidgetItem* item) {
    if (!item) return;
    ResetListColors();
    item->setForeground(kListChosen);
    mSelect::gCurListKey = item->data(KeyRole).toString();
    ShowTree();
}

void frmSelect::ShowTree() {
    const mSelect::SelTree tree = mSelect::FillList(mSelect::gCurListKey);
    {
        const QSignalBlocker quiet(tvRight);
        tvRight->clear();
        QVector<QTreeWidgetItem*> made;
        for (const mSelect::SelNode& n : tree.nodes) {
            auto* node =
                n.parent < 0 ? new QTreeWidgetItem(tvRight) : new QTreeWidgetItem(made[n.parent]);
            node->setText(0, n.text);
            node->setToolTip(0, n.text);
            node->setData(0, KeyRole, n.key);
            node->setData(0, TagRole, n.tag);
            node->setIcon(0, NodeIcon(n.image, n.selectedImage));
            if (n.bold) {
                QFont f = node->font(0);
                f.setBold(true);
                node->setFont(0, f);
            }
            made.append(node);
        }
        QTreeWidgetItem* selected = made.value(tree.selected, made.value(0));
        if (tree.HasEntries()) made[0]->setExpanded(true);
        for (QTreeWidgetItem* up = selected ? selected->parent() : nullptr; up; up = up->parent())
            up->setExpanded(true);
        tvRight->setCurrentItem(selected);
        if (selected) tvRight->scrollToItem(selected);
    }
    // A list without entries selects nothing, whatever was selected before.
    tvRight_NodeClick(tree.HasEntries() ? tvRight->currentItem() : nullptr);
}

void frmSelect::tvRight_NodeClick(QTreeWidgetItem* node) {
    mSelect::gSelGameName = node ? node->data(0, TagRole).toString() : QString();
    ShowSelectedGame();
    lvSub->setVisible(!mSelect::gSelGameName.isEmpty());
    if (mSelect::gSelGameName.isEmpty()) {
        mSelect::gSelNodeKey.clear();
        return;
    }
    mSelect::gSelNodeKey = node->data(0, KeyRole).toString();
    mSelect::SetLastItem(mSelect::gCurListKey, mSelect::gSelNodeKey);
    lvSub->clear();
    const QIcon bullet = NodeIcon(QStringLiteral("Bullet"));
    for (const QString& line :
         mSelect::DetailLines(mSelect::gCurListKey, mSelect::gSelNodeKey, mSelect::gSelGameName)) {
        auto* row = new QListWidgetItem(bullet, line);
        row->setToolTip(line);
        lvSub->addItem(row);
    }
}

void frmSelect::ShowSelectedGame() {
    const bool game = !mSelect::gSelGameName.isEmpty();
    lbGame->setText(mSelect::gSelGameName);
    QPixmap preview;
    if (gPictures)
        preview = gPictures->GetGamePreview(game ? gData->GetGameID(mSelect::gSelGameName) : 63);
    if (!preview.isNull()) {
        const qreal ratio = devicePixelRatioF();
        preview =
            preview.scaled(Pic->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        preview.setDevicePixelRatio(ratio);
    }
    Pic->setPixmap(preview);
    // With a game, Cancel moves left of Play; alone, it takes Play's place. Play stands where
    // the widening of the lists and details has put it.
    lbCancel->move(lbPlay->x() + (game ? 8055 - 8955 : 9045 - 8955) / kTwips, lbCancel->y());
    lbPlay->setVisible(game);
    lbRules->setVisible(game);
    (game ? lbPlay : lbCancel)->setDefault(true);
}

void frmSelect::lbPlay_Click() {
    if (mSelect::gSelGameName.isEmpty()) return;
    if (!FavDialogParts::ChoosePlayer(imcPlayer)) return;
    // The game starts while the dialog is still open: one that is refused (a file changed or
    // gone since the list was filled, a pending game another copy has taken up) is told over
    // the dialog, which stays for another choice. Only a started game closes it.
    const QString key = mSelect::gSelNodeKey;
    bool started = false;
    switch (mSelect::StartOf(mSelect::gCurListKey)) {
    case mSelect::StartKind::File:
        started = gGamePlay->PlayFile(key);
        break;
    case mSelect::StartKind::Pending:
        started = gGamePlay->PlayPendFile(key);
        break;
    case mSelect::StartKind::Favorite:
        started = gGamePlay->PlayFavFile(key);
        break;
    case mSelect::StartKind::Entry:
        started = gGamePlay->PlayString(key);
        break;
    case mSelect::StartKind::Random:
        started = gGamePlay->PlayRandom(mSelect::gSelGameName);
        break;
    }
    if (!started) {
        // What can no longer be played leaves the list.
        ShowTree();
        return;
    }
    hide();
    if (gPictures) gPictures->FreeGamePreviews();
    if (QListWidgetItem* item = lvMain->currentItem())
        mSelect::SetMainKey(item->data(KeyRole).toString());
    accept();
}

void frmSelect::lbCancel_Click() {
    if (gPictures) gPictures->FreeGamePreviews();
    reject();
}

void frmSelect::lbRules_Click() {
    if (!mSelect::gSelGameName.isEmpty()) gData->ShowRules(mSelect::gSelGameName);
}
