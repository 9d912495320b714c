#include "frmFinish.h"

#include "BrowseFolder.h"
#include "FavDialogParts.h"
#include "FileSystem.h"
#include "MenuImages.h"
#include "SettingsSection.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "frmMain.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mFavorites.h"
#include "mFile.h"
#include "mRecent.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <array>

namespace {

QPointer<frmFinish>& Open() {
    static QPointer<frmFinish> open;
    return open;
}

struct ToolbarButton {
    const char* key;
    const char* caption;
    const char* picture;
};
constexpr std::array<ToolbarButton, 6> Buttons{{
    {"New", "New Game", "New"},
    {"Select", "Select Game", "Select"},
    {"Restart", "Restart Game", "Restart"},
    {"GameStat", "Statistics", "GameStat"},
    {"HighScore", "High Score", "HighScore"},
    {"Close", "Close", "History"},
}};

// The work of these buttons lives in other parts of the program: without it they are disabled.
bool CommandOutside(const QString& key) {
    return key == QLatin1String("Select") || key == QLatin1String("GameStat") ||
           key == QLatin1String("HighScore");
}

// The save path's field is never narrower than this.
constexpr int kLeastPathWidth = 360;
// What a line edit leaves between its frame and its text, on both sides together, and room for
// the cursor.
constexpr int kLineEditMargins = 2 * 2 + 2;

// What the chart leaves above and below each axis label.
constexpr int kLabelPadding = 5;

int Ticked(const NumberSetting& setting) {
    // Only 1 means ticked; any other stored value reads as not ticked.
    return SettingsSection::Get(setting) == 1 ? 1 : 0;
}

} // namespace

frmFinish::frmFinish(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmFinish", QStringLiteral("Congrats"));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(24, 24));
    for (const ToolbarButton& b : Buttons) {
        const QString key = QLatin1String(b.key);
        QAction* a = Toolbar1->addAction(QLatin1String(b.caption));
        a->setObjectName(key);
        a->setIcon(MenuImages::Icon(MenuImages::IndexOf(std::string_view(b.picture)) - 1));
        if (CommandOutside(key)) a->setEnabled(mAction::IsAvailable(key));
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        // A toolbar keeps its buttons out of the Tab chain; here they are the dialog's only
        // commands, so Tab reaches each of them, in the order shown, and Space presses it.
        Toolbar1->widgetForAction(a)->setFocusPolicy(Qt::TabFocus);
    }

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chFin = new QChartView(chart, Frame1);
    chFin->setObjectName(QStringLiteral("chFin"));
    chFin->setRenderHint(QPainter::Antialiasing);
    chFin->setMinimumSize(260, 220);

    ListView1 = new QTreeWidget(Frame1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::NoSelection);
    ListView1->setFocusPolicy(Qt::NoFocus);
    ListView1->setMinimumWidth(200);
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* frame = new QHBoxLayout(Frame1);
    frame->addWidget(chFin, 1);
    frame->addWidget(ListView1);

    // The chart only shows: it is no stop on the way from the commands to the check boxes.
    chFin->setFocusPolicy(Qt::NoFocus);

    chkFav = new QCheckBox(QStringLiteral("Add this Game to Favorites"), this);
    chkFav->setObjectName(QStringLiteral("chkFav"));
    chkSave = new QCheckBox(QStringLiteral("Save this Game"), this);
    chkSave->setObjectName(QStringLiteral("chkSave"));
    txtSave = new QLineEdit(this);
    txtSave->setObjectName(QStringLiteral("txtSave"));
    txtSave->setReadOnly(true); // only Browse changes the folder; the name stays the game's
    txtSave->setMinimumWidth(kLeastPathWidth);
    cmdBrowse = new QPushButton(QStringLiteral("Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);

    auto* path = new QHBoxLayout;
    path->addWidget(txtSave, 1);
    path->addWidget(cmdBrowse);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 4, 8, 8);
    form->addWidget(Toolbar1);
    form->addWidget(Frame1);
    form->addWidget(chkFav);
    form->addWidget(chkSave);
    form->addLayout(path);
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(chkFav, &QCheckBox::clicked, this, &frmFinish::chkFav_Click);
    connect(chkSave, &QCheckBox::clicked, this, &frmFinish::chkSave_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmFinish::cmdBrowse_Click);

    Load();
}

frmFinish::~frmFinish() = default;

frmFinish* frmFinish::ShowFinish() {
    if (Open()) return nullptr;
    // The win is the player's before it is shown: whatever ends the program while the dialog
    // is open, the next start records it.
    gGamePlay->KeepWin();
    auto* dialog = new frmFinish;
    Open() = dialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

frmFinish* frmFinish::Current() {
    return Open();
}

int frmFinish::AddtoFav() {
    return Ticked(SettingsSection::AddtoFav);
}
bool frmFinish::SetAddtoFav(int value) {
    return SettingsSection::Set(SettingsSection::AddtoFav, qint16(value != 0 ? 1 : 0));
}
int frmFinish::SaveFile() {
    return Ticked(SettingsSection::SaveFile);
}
bool frmFinish::SetSaveFile(int value) {
    return SettingsSection::Set(SettingsSection::SaveFile, qint16(value != 0 ? 1 : 0));
}

QString frmFinish::SavePath(const QString& folder) {
    return gFileSystem->BuildPath(
        folder, mFile::GameFileStem(gGamePlay->GameName(), gGamePlay->GameNo_().ToText()) +
                    gData->FinExt());
}

void frmFinish::SaveNow() {
    mFile::SaveGame(gData->FinExt());
}

void frmFinish::Load() {
    Frame1->setTitle(gGamePlay->GameName());
    if (gMain) gMain->tmrGame.stop();

    const int score = gGamePlay->Score();
    const int moves = gGamePlay->Moves();
    const int time = gGamePlay->Time();
    const QStringList rows{
        QStringLiteral(" Game : ") + gGamePlay->GameNo_().ToText(),
        QStringLiteral(" Player : ") + mCustomize::GetCurPlayer(),
        QStringLiteral(" Time : ") + gGamePlay->TimeString(),
        QStringLiteral(" Moves : ") + QString::number(moves),
        QStringLiteral(" Score : ") + QString::number(score),
    };
    for (const QString& row : rows) new QTreeWidgetItem(ListView1, QStringList{row});

    // One row of three columns; a negative score stands at 0 in the chart.
    QChart* chart = chFin->chart();
    auto* series = new QBarSeries;
    const std::array<std::pair<const char*, int>, 3> columns{
        {{"Score", score < 0 ? 0 : score}, {"Moves", moves}, {"Time", time}}};
    int top = 1;
    for (const auto& [label, value] : columns) {
        auto* set = new QBarSet(QLatin1String(label));
        *set << value;
        series->append(set);
        top = std::max(top, value);
    }
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(QStringLiteral(" "));
    auto* y = new QValueAxis;
    y->setRange(0, top);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // The chart shortens a value it has no room for to an ellipsis: each tick's label needs its
    // line and the chart's padding above and below it, and the category axis, the legend and the
    // margins take about five lines more. The chart grows to that in the font it draws with.
    const QFontMetrics labels(y->labelsFont());
    const int line = labels.height() + 2 * kLabelPadding;
    chFin->setMinimumHeight(
        std::max(chFin->minimumHeight(), y->tickCount() * line + 5 * labels.height()));

    chkFav->setChecked(AddtoFav() != 0);
    chkSave->setChecked(SaveFile() != 0);
    txtSave->setEnabled(SaveFile() != 0);
    cmdBrowse->setEnabled(SaveFile() != 0);
    ShowSavePath(gData->SavedFolder());

    if (gSound) gSound->Win();
}

// Each box shows what is stored, which is what closing the dialog does: a write the store
// refused (the player is told) puts the box back.
void frmFinish::chkFav_Click() {
    if (!SetAddtoFav(chkFav->isChecked() ? 1 : 0)) chkFav->setChecked(AddtoFav() != 0);
}

void frmFinish::chkSave_Click() {
    if (!SetSaveFile(chkSave->isChecked() ? 1 : 0)) chkSave->setChecked(SaveFile() != 0);
    txtSave->setEnabled(SaveFile() != 0);
    cmdBrowse->setEnabled(SaveFile() != 0);
}

void frmFinish::cmdBrowse_Click() {
    const QString folder =
        BrowseFolder::BrowseForFolder(this, QStringLiteral("Save Folder"), gData->SavedFolder());
    if (folder.isEmpty() || !gFileSystem->FolderExists(folder)) return;
    ShowSavePath(folder);
}

void frmFinish::ShowSavePath(const QString& folder) {
    const QString path = QDir::toNativeSeparators(SavePath(folder));
    txtSave->setText(path);
    txtSave->setToolTip(path);
    // The path is read whole: the field is as wide as its text, whatever the font, as far as
    // the screen has room beside Browse. A path longer than that shows its beginning, where the
    // folder is; the tip holds all of it.
    QStyleOptionFrame o;
    o.initFrom(txtSave);
    o.lineWidth = txtSave->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, txtSave);
    const QMargins text = txtSave->textMargins();
    const QSize inner(txtSave->fontMetrics().horizontalAdvance(path) + text.left() + text.right() +
                          kLineEditMargins,
                      txtSave->fontMetrics().height());
    const int need =
        txtSave->style()->sizeFromContents(QStyle::CT_LineEdit, &o, inner, txtSave).width();
    const QMargins form = layout() ? layout()->contentsMargins() : QMargins();
    const int spacing = layout() ? std::max(0, layout()->spacing()) : 0;
    const int room = DialogParts::ScreenRoom(this).width() - form.left() - form.right() - spacing -
                     cmdBrowse->sizeHint().width();
    txtSave->setMinimumWidth(std::max(kLeastPathWidth, std::min(need, room)));
    txtSave->setCursorPosition(0);
    DialogParts::KeepOnScreen(this);
}

void frmFinish::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("New")) {
        next_ = [] { gGamePlay->PlayRandom(); };
    } else if (key == QLatin1String("Select")) {
        next_ = [] { mAction::DoAction(QStringLiteral("Select")); };
    } else if (key == QLatin1String("Restart")) {
        next_ = [] { gGamePlay->Restart(); };
    } else if (key == QLatin1String("GameStat") || key == QLatin1String("HighScore")) {
        // Opens over this dialog, which waits to be closed afterwards.
        mAction::DoAction(key);
        return;
    } else if (key != QLatin1String("Close")) {
        return;
    }
    close();
}

void frmFinish::done(int r) {
    if (unloaded_) return;
    unloaded_ = true;
    Open() = nullptr; // the next game's win opens its own
    QDialog::done(r); // gone from the screen before anything of the next game happens
    Unload();
    const auto next = std::move(next_);
    deleteLater();
    if (next) next();
}

void frmFinish::Unload() {
    // Each step on its own: one that fails does not keep the next from running.
    const QString path = QDir::fromNativeSeparators(txtSave->text());
    if (SaveFile() == 1 && !path.isEmpty() &&
        mFile::SaveBoardGame(path, QStringLiteral("The game could not be saved to %1.\n%2")))
        mRecent::AddRecent(mRecent::MRUSaved, path);
    if (AddtoFav() == 1) mFavorites::SaveFavorite();
    gGamePlay->EndGame(1);
}
