/*
 * Builds a fixed-size dialog that shows sound events in a tree under one root and seven groups,
 * and lets the player pick, hear, apply or remove a wave file for the selected event. Event leaves
 * keep their tag under one data role, while the root and groups keep a key under another, so a
 * node's tag is empty exactly when it is not an event. Selecting a node fills the read-only line
 * with the stored path and sets which buttons work. Browse only puts a file in that line; Apply
 * and Remove write to the sound store at once.
 */
#include "frmSounds.h"

#include "DialogGeometry.h"
#include "FileSystem.h"
#include "MenuImages.h"
#include "cSound.h"
#include "frmMain.h"
#include "mSound.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <array>

using DialogGeometry::Twips;

namespace {

// Two roles keep event tags apart from group keys: Tag reads only kTagRole, which the root and
// groups never set, so they give "".
constexpr int kTagRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// One event leaf: the text the tree shows and the tag under which the sound store keeps its file.
struct EventNode {
    const char* text;
    const char* tag;
};

// A group node: its key, its shown text, and its event leaves in display order.
struct Group {
    const char* key;
    const char* text;
    const char* picture; // the board's image of the same kind of command
    std::initializer_list<EventNode> events;
};

// Built once, on the first call, and returned by reference; the groups hold 9, 2, 2, 4, 5, 5 and 3
// events, 30 in all.
const std::array<Group, 7>& Groups() {
    static const std::array<Group, 7> groups{{
        {"Game",
         "Game",
         "New",
         {{"Select Dialog", "Select"},
          {"Start", "Start"},
          {"Move Card", "Move"},
          {"Undo", "Undo"},
          {"Redo", "Redo"},
          {"AutoPlay", "AutoPlay"},
          {"Pause Game", "Pause"},
          {"Close Game", "Close"},
          {"Win", "Win"}}},
        {"Fav",
         "Favorites",
         "AddFav",
         {{"Add to Favorites", "AddFav"}, {"Organize Favorites", "OrgFav"}}},
        {"Pend",
         "Pending List",
         "AddPend",
         {{"Move to Pending List", "AddPend"}, {"Organize Pending List", "OrgPend"}}},
        {"Statistics",
         "Statistics",
         "GameStat",
         {{"Game Statistics", "GameStat"},
          {"Session Statistics", "SessionStat"},
          {"High Score", "HighScore"},
          {"Log Statistics", "LogStat"}}},
        {"Customize",
         "Customize",
         "Background",
         {{"Toolbar", "Toolbar"},
          {"Sounds", "Sounds"},
          {"Animation", "Animation"},
          {"Background", "Background"},
          {"Deck", "Deck"}}},
        {"Tools",
         "Tools",
         "Options",
         {{"Players", "Players"},
          {"AutoSave", "AutoSave"},
          {"Hot Games", "Hot"},
          {"Game History", "History"},
          {"Options", "Options"}}},
        {"Help",
         "Help",
         "Contents",
         {{"Rules", "Rules"}, {"Contents", "Contents"}, {"About", "About"}}},
    }};
    return groups;
}

QIcon BoardImage(const char* key) {
    // Looks the key up with MenuImages::IndexOf and passes one less to MenuImages::Icon, as the
    // options dialog does for its range image.
    return MenuImages::Icon(MenuImages::IndexOf(std::string_view(key)) - 1);
}

// The picture of an event node: a loudspeaker for an event with a sound, a silenced one for an
// event without.
QIcon SoundImage(const QString& tag) {
    // With no sound object every event shows the silenced image; an event counts as having a sound
    // when GetSound gives a non-empty path.
    const bool hasSound = gSound && !gSound->GetSound(tag).isEmpty();
    return QApplication::style()->standardIcon(hasSound ? QStyle::SP_MediaVolume
                                                        : QStyle::SP_MediaVolumeMuted);
}

} // namespace

frmSounds::frmSounds(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSounds"));
    setWindowTitle(QStringLiteral("Sounds"));
    DialogGeometry::MakeFixed(this, 5400, 5220);

    tvSound = new QTreeWidget(this);
    tvSound->setObjectName(QStringLiteral("tvSound"));
    tvSound->setGeometry(Twips(120, 120, 5160, 3840));
    tvSound->setHeaderHidden(true);
    tvSound->setColumnCount(1);

    // Shows the chosen event's file; the player changes it only through "Browse".
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Twips(120, 4080, 5160, 330));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);

    constexpr int w = 960, gap = 90, y = 4620, h = 375;
    auto at = [](int i) { return Twips(120 + i * (w + gap), y, w, h); };
    cmdRemove = DialogGeometry::Button(this, "cmdRemove", QStringLiteral("Remove"), at(0));
    cmdPlay = DialogGeometry::Button(this, "cmdPlay", QStringLiteral("Play"), at(1));
    cmdApply = DialogGeometry::Button(this, "cmdApply", QStringLiteral("Apply"), at(2));
    cmdBrowse = DialogGeometry::Button(this, "cmdBrowse", QStringLiteral("Browse"), at(3));
    cmdClose = DialogGeometry::Button(this, "cmdClose", QStringLiteral("Close"), at(4), true);

    // Apply, Play and Remove start off; only a selected event with a stored path or a browsed file
    // turns them on.
    FillTree();
    cmdApply->setEnabled(false);
    cmdPlay->setEnabled(false);
    cmdRemove->setEnabled(false);
    // FillTree makes the root as the only top-level item, so item 0 is the root; selecting and
    // expanding it shows the seven groups.
    QTreeWidgetItem* root = tvSound->topLevelItem(0);
    tvSound->setCurrentItem(root);
    root->setExpanded(true);

    // Connected after the root is selected, so the setup itself calls no handler; the previous
    // item that currentItemChanged also passes is dropped.
    connect(tvSound, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { tvSound_NodeClick(node); });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmSounds::cmdBrowse_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmSounds::cmdApply_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSounds::cmdRemove_Click);
    connect(cmdPlay, &QPushButton::clicked, this, &frmSounds::cmdPlay_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSounds::cmdClose_Click);

    DialogGeometry::FitToFont(this);
    if (gSound) gSound->Sounds();
}

// Clears first, so a second call rebuilds rather than adds; each event's picture shows the sound
// stored when this runs.
void frmSounds::FillTree() {
    tvSound->clear();
    auto* root = new QTreeWidgetItem(tvSound, {QStringLiteral("Sound Schemes")});
    root->setData(0, kKeyRole, QStringLiteral("m"));
    root->setIcon(0, BoardImage("Sounds"));
    for (const Group& g : Groups()) {
        auto* group = new QTreeWidgetItem(root, {QString::fromLatin1(g.text)});
        group->setData(0, kKeyRole, QString::fromLatin1(g.key));
        group->setIcon(0, BoardImage(g.picture));
        for (const EventNode& e : g.events) {
            const QString tag = QString::fromLatin1(e.tag);
            auto* node = new QTreeWidgetItem(group, {QString::fromLatin1(e.text)});
            node->setData(0, kTagRole, tag);
            node->setIcon(0, SoundImage(tag));
        }
    }
}

// A null node, as when nothing is selected, and any node without a tag give "", so callers test
// isEmpty to tell events from the rest.
QString frmSounds::Tag(const QTreeWidgetItem* node) {
    return node ? node->data(0, kTagRole).toString() : QString();
}

QString frmSounds::SelectedTag() const {
    return Tag(tvSound->currentItem());
}

// For the root, a group or no node, the line empties and Browse, Play and Remove turn off; for an
// event, Play and Remove follow whether a path is stored, and Browse is always on.
void frmSounds::tvSound_NodeClick(QTreeWidgetItem* node) {
    const QString tag = Tag(node);
    if (tag.isEmpty()) {
        Text1->clear();
        cmdBrowse->setEnabled(false);
        cmdPlay->setEnabled(false);
        cmdRemove->setEnabled(false);
        return;
    }
    Text1->setText(gSound->GetSound(tag));
    const bool hasPath = !Text1->text().isEmpty();
    cmdPlay->setEnabled(hasPath);
    cmdRemove->setEnabled(hasPath);
    cmdBrowse->setEnabled(true);
}

// Uses the board window's file dialog, so nothing happens without that window; the file name is
// reset so an earlier pick is not offered again. Cancel or a file that does not exist leaves the
// line and Apply as they were.
void frmSounds::cmdBrowse_Click() {
    if (!gMain) return;
    CommonDialog& cd1 = gMain->cd1;
    cd1.SetFileName(QString());
    cd1.SetFilter(QStringLiteral("Sound Files (*.wav)|*.wav"));
    if (!cd1.ShowOpen(this)) return;
    const QString path = cd1.FileName();
    if (!gFileSystem->FileExists(path)) return;
    Text1->setText(path);
    cmdApply->setEnabled(true);
}

// Example: with no event selected or a missing file, the condition is false, nothing is stored and
// Apply simply turns off.
void frmSounds::cmdApply_Click() {
    const QString tag = SelectedTag();
    // The file may have gone since it was chosen; a missing file is never stored.
    // Refused by the store (the player is told), the file stays to be applied again.
    if (!tag.isEmpty() && gFileSystem->FileExists(Text1->text()) &&
        !gSound->SetSound(tag, Text1->text()))
        return;
    cmdApply->setEnabled(false);
}

void frmSounds::cmdRemove_Click() {
    // An empty path is what the store keeps for a silenced event.
    const QString tag = SelectedTag();
    if (tag.isEmpty()) return;
    // Refused by the store (the player is told): the sound stays, and so does its file here.
    if (!gSound->SetSound(tag, QString())) return;
    Text1->clear();
    cmdRemove->setEnabled(false);
    cmdPlay->setEnabled(false);
}

// Plays whatever the line shows, including a browsed file not yet applied.
void frmSounds::cmdPlay_Click() {
    // Lets the player hear the file shown before keeping it; a missing one is silence.
    if (gFileSystem->FileExists(Text1->text())) mSound::PlayWave(Text1->text());
}

void frmSounds::cmdClose_Click() {
    accept();
}
