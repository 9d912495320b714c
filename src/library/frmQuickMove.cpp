/*
 * Lets the player jump the game to any position of its move log and drives the board's replay. The
 * slider, the step buttons and the move list all end in Slider1_Scroll or lvQuick_ItemClick, which
 * update the labels, move the red bold mark to the row of the new position and call JumpTo.
 * SetSliderValue and HighlightRow block signals so that one change never sets off a second jump.
 * tmrMove keeps the step and replay buttons in line with where the slider stands, while tmrReplay
 * follows the main window's replay and locks the controls until it ends. The slider's range and
 * the list are built once, at opening, from the log's length.
 */
#include "frmQuickMove.h"

#include "EngineLink.h"
#include "FavDialogParts.h"
#include "MenuImages.h"
#include "MoveTexts.h"
#include "cGamePlay.h"
#include "cTable.h"
#include "frmMain.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

namespace {

// Every reading of the move log and the current position goes through the table's engine.
const cEngine& Engine() {
    return EngineLink::Table().Engine();
}

// The index IndexOf gives is one higher than the one Icon takes, hence the minus one.
QIcon Picture(const char* key) {
    return MenuImages::Icon(MenuImages::IndexOf(std::string_view(key)) - 1);
}

// A narrow button that shows only a 24×24 picture, so its name is given as a tooltip instead of a
// caption.
QPushButton* PictureButton(QWidget* parent, const char* name, const char* picture,
                           const QString& tip) {
    auto* b = FavDialogParts::Button(parent, name, "", 495);
    b->setIcon(Picture(picture));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    return b;
}

QLabel* Text(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

frmQuickMove::frmQuickMove(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmQuickMove", QStringLiteral("Moves Manager"));

    Frame2 = new QGroupBox(QStringLiteral("Quick Move"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmdBack = FavDialogParts::Button(Frame2, "cmdBack", "<", 375);
    cmdForward = FavDialogParts::Button(Frame2, "cmdForward", ">", 375);
    Slider1 = new QSlider(Qt::Horizontal, Frame2);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // Sizes here are given in twips and divided by kTwips to get pixels.
    Slider1->setMinimumWidth(4200 / kTwips);
    Slider1->setTickPosition(QSlider::TicksBelow);
    auto* quick = new QHBoxLayout(Frame2);
    quick->addWidget(cmdBack);
    quick->addWidget(Slider1, 1);
    quick->addWidget(cmdForward);

    Frame1 = new QGroupBox(QStringLiteral("Replay"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmdReplayBack = PictureButton(Frame1, "cmdReplayBack", "Back", QStringLiteral("Replay Back"));
    cmdReplayStop = PictureButton(Frame1, "cmdReplayStop", "Stop", QStringLiteral("Stop"));
    cmdReplayForward =
        PictureButton(Frame1, "cmdReplayForward", "Forward", QStringLiteral("Replay Forward"));
    // Stop has nothing to stop until a replay runs; LockForReplay turns it on and off with the
    // replay.
    cmdReplayStop->setEnabled(false);
    auto* replay = new QHBoxLayout(Frame1);
    replay->addWidget(cmdReplayBack);
    replay->addWidget(cmdReplayStop);
    replay->addWidget(cmdReplayForward);

    cmdMore = FavDialogParts::Button(this, "cmdMore", "More >>", 1095);

    More = new QWidget(this);
    More->setObjectName(QStringLiteral("More"));
    lbText1 = Text(More, "lbText1");
    lbText2 = Text(More, "lbText2");
    lbText3 = Text(More, "lbText3");
    QFont bold = lbText1->font();
    bold.setBold(true);
    lbText1->setFont(bold);
    lvQuick = MoveTexts::MoveList(More, "lvQuick", QStringLiteral("Moves"));
    lvQuick->setMinimumHeight(2700 / kTwips);
    Label1 = Text(More, "Label1");
    Label1->setText(QStringLiteral("Click on an entry to go to that position."));
    auto* info = new QHBoxLayout;
    info->addWidget(lbText2);
    info->addSpacing(24);
    info->addWidget(lbText3);
    info->addStretch(1);
    auto* more = new QVBoxLayout(More);
    more->setContentsMargins(0, 0, 0, 0);
    more->addWidget(lbText1);
    more->addLayout(info);
    more->addWidget(lvQuick);
    more->addWidget(Label1);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame2, 1);
    top->addWidget(Frame1);
    auto* side = new QVBoxLayout;
    side->addStretch(1);
    side->addWidget(cmdMore);
    top->addLayout(side);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->addLayout(top);
    form->addWidget(More);
    // The dialog's size follows its layout, so hiding More shrinks the dialog and showing it grows
    // it again.
    form->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the list's texts when it is shown.
    setMinimumWidth(7800 / kTwips);

    connect(cmdBack, &QPushButton::clicked, this, &frmQuickMove::cmdBack_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmQuickMove::cmdForward_Click);
    connect(cmdReplayBack, &QPushButton::clicked, this, &frmQuickMove::cmdReplayBack_Click);
    connect(cmdReplayForward, &QPushButton::clicked, this, &frmQuickMove::cmdReplayForward_Click);
    connect(cmdReplayStop, &QPushButton::clicked, this, &frmQuickMove::cmdReplayStop_Click);
    connect(cmdMore, &QPushButton::clicked, this, &frmQuickMove::cmdMore_Click);
    connect(Slider1, &QSlider::valueChanged, this, &frmQuickMove::Slider1_Scroll);
    // The arrow keys go to a position as a click does. The click is followed as well: on the
    // row that is already current (the last one, at opening) it changes no current row.
    connect(lvQuick, &QTreeWidget::currentItemChanged, this, &frmQuickMove::lvQuick_ItemClick);
    connect(lvQuick, &QTreeWidget::itemClicked, this, &frmQuickMove::lvQuick_ItemClick);
    // tmrMove polls the slider's place every 300 ms to set the buttons; tmrReplay polls the
    // board's replay every 50 ms while one runs.
    tmrMove.setInterval(300);
    tmrReplay.setInterval(50);
    connect(&tmrMove, &QTimer::timeout, this, &frmQuickMove::tmrMove_Timer);
    connect(&tmrReplay, &QTimer::timeout, this, &frmQuickMove::tmrReplay_Timer);

    // Load
    InitSlider();
    FillMoveList();
    ShowMoveInfo(Engine().GetTransTop());
    More->hide();
    // Called once at once so the buttons are right before the first 300 ms tick.
    tmrMove_Timer();
    tmrMove.start();
}

void frmQuickMove::InitSlider() {
    // Blocked so that setting the range and value does not run Slider1_Scroll and jump the board
    // while the dialog is built. The page step is a tenth of the log, at least 1: 25 moves give 2,
    // 5 moves give 1.
    const QSignalBlocker quiet(Slider1);
    Slider1->setRange(0, Engine().GetTransTop());
    Slider1->setValue(Engine().GetTransID());
    Slider1->setPageStep(std::max(1, Engine().GetTransTop() / 10));
}

void frmQuickMove::SetSliderValue(int v) {
    const QSignalBlocker quiet(Slider1);
    Slider1->setValue(v);
}

QString frmQuickMove::StartText() const {
    return QStringLiteral("Game Name : ") + gGamePlay->GameName() +
           QStringLiteral(" - Game No.: ") + gGamePlay->GameNo_().ToText();
}

// Row 0 is the deal, showing the game's name and number, and row i is move i, so a row's index is
// its position everywhere in this class; the last row starts marked and current.
void frmQuickMove::FillMoveList() {
    lvQuick->clear();
    const QIcon icon = Picture("MovesMan");
    auto* start = new QTreeWidgetItem(lvQuick);
    start->setIcon(0, icon);
    SetRowTexts(start, QStringLiteral("Name :") + gGamePlay->GameName(),
                QStringLiteral("Game No.:") + gGamePlay->GameNo_().ToText(), QString());
    start->setText(0, QStringLiteral("Start"));
    const cEngine& e = Engine();
    for (int i = 1; i <= e.GetTransTop(); ++i) {
        auto* row = new QTreeWidgetItem(lvQuick);
        row->setText(0, QString::number(i));
        row->setIcon(0, icon);
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        SetRowTexts(row, GetSourceText(i), GetDestText(i),
                    QString::number(MoveTexts::CardsMoved(e, i)));
    }
    HighlightRow(lvQuick->topLevelItem(lvQuick->topLevelItemCount() - 1), true, true);
}

void frmQuickMove::SetRowTexts(QTreeWidgetItem* row, const QString& t1, const QString& t2,
                               const QString& t3) {
    row->setText(1, t1);
    row->setText(2, t2);
    row->setText(3, t3);
}

void frmQuickMove::HighlightRow(QTreeWidgetItem* row, bool bold, bool select) {
    // topLevelItem returns null for a position beyond the rows filled at opening; such a row is
    // skipped.
    if (!row) return;
    MoveTexts::PaintRow(row, bold ? MoveTexts::kMarkRed : QColor(Qt::black), bold);
    if (select) {
        // The row follows a position already taken: it takes no second jump.
        const QSignalBlocker quiet(lvQuick);
        lvQuick->setCurrentItem(row);
        lvQuick->scrollToItem(row);
    }
}

QString frmQuickMove::GetSourceText(int move) const {
    return MoveTexts::SourceText(Engine(), move, 0);
}
QString frmQuickMove::GetDestText(int move) const {
    return MoveTexts::DestText(Engine(), move, 0);
}
QString frmQuickMove::GetMoveText(int move) const {
    return GetSourceText(move) + QStringLiteral(" -> ") + GetDestText(move);
}

void frmQuickMove::ShowMoveInfo(int p) {
    // Position 0 shows the game's name and number and 0 cards moved; any other shows the move as
    // "source -> destination".
    lbText1->setText(p == 0 ? StartText() : GetMoveText(p));
    lbText2->setText(QStringLiteral("Move : ") + QString::number(p));
    lbText3->setText(QStringLiteral("Cards Moved : ") +
                     QString::number(p == 0 ? 0 : MoveTexts::CardsMoved(Engine(), p)));
    setWindowTitle(QStringLiteral("Move: ") + QString::number(p) + QStringLiteral(" - ") +
                   lbText1->text());
}

void frmQuickMove::JumpTo(int p) {
    // Read before MoveTo so that a call that leaves the position where it was can be told apart.
    const int before = Engine().GetTransID();
    EngineLink::Table().MoveTo(p);
    // A jump plays at once: the board shows its end before anything else happens. When the
    // board already stands at p (the replay's own step), its moves keep sliding.
    if (gMain && Engine().GetTransID() != before) gMain->FinishAnimation();
}

void frmQuickMove::Slider1_Scroll() {
    const int p = Slider1->value();
    ShowMoveInfo(p);
    // The old mark is cleared from the selected rows rather than from the slider's old value,
    // since the slider already holds the new one when this runs.
    for (QTreeWidgetItem* row : lvQuick->selectedItems()) HighlightRow(row, false, false);
    HighlightRow(lvQuick->topLevelItem(p), true, true);
    JumpTo(p);
}

void frmQuickMove::cmdBack_Click() {
    SetSliderValue(Slider1->value() - 1); // stays at 0 at the deal
    Slider1_Scroll();
}

void frmQuickMove::cmdForward_Click() {
    SetSliderValue(Slider1->value() + 1); // stays at the last move
    Slider1_Scroll();
}

void frmQuickMove::lvQuick_ItemClick(QTreeWidgetItem* item) {
    // While a replay runs, clicks and arrow keys are ignored; the replay timer moves the mark.
    if (!item || tmrReplay.isActive()) return;
    const int p = lvQuick->indexOfTopLevelItem(item);
    if (p < 0) return;
    // Unmarks the row of the old position before the slider takes the new one.
    HighlightRow(lvQuick->topLevelItem(Slider1->value()), false, false);
    SetSliderValue(p);
    HighlightRow(item, true, true);
    ShowMoveInfo(p);
    JumpTo(p);
}

void frmQuickMove::cmdReplayForward_Click() {
    if (!gMain) return;
    // The main window's forward timer does the moving; polling at once locks the controls without
    // waiting for the first 50 ms tick.
    gMain->tmrForward.start();
    tmrReplay.start();
    tmrReplay_Timer();
}

void frmQuickMove::cmdReplayBack_Click() {
    if (!gMain) return;
    // As with forward, but the main window's backward timer does the moving.
    gMain->tmrBackward.start();
    tmrReplay.start();
    tmrReplay_Timer();
}

void frmQuickMove::cmdReplayStop_Click() {
    // Only the main window is asked to stop; the next tmrReplay tick sees that the replay has
    // ended and unlocks the controls.
    if (gMain) gMain->StopReplay();
}

void frmQuickMove::LockForReplay(bool locked) {
    Slider1->setEnabled(!locked);
    cmdBack->setEnabled(!locked);
    cmdForward->setEnabled(!locked);
    cmdReplayBack->setEnabled(!locked);
    cmdReplayForward->setEnabled(!locked);
    cmdReplayStop->setEnabled(locked);
}

void frmQuickMove::tmrReplay_Timer() {
    // The position shown follows the replay; the jump finds nothing left to do.
    SetSliderValue(Engine().GetTransID());
    Slider1_Scroll();
    // While the replay runs, tmrMove is stopped so that it cannot turn back on the step buttons
    // LockForReplay turned off.
    if (gMain && gMain->ReplayRunning()) {
        LockForReplay(true);
        tmrMove.stop();
        return;
    }
    // Once the replay is over, its timer stops, the controls unlock and the buttons are set by the
    // position the replay reached.
    tmrReplay.stop();
    LockForReplay(false);
    tmrMove_Timer();
    tmrMove.start();
}

void frmQuickMove::tmrMove_Timer() {
    // At 0 of 12, Back and Replay Back are off; at 12 of 12, Forward and Replay Forward are off;
    // with an empty log, where the maximum is 0, all four are off.
    const bool atStart = Slider1->value() == 0;
    const bool atEnd = Slider1->value() == Slider1->maximum();
    cmdBack->setEnabled(!atStart);
    cmdReplayBack->setEnabled(!atStart);
    cmdForward->setEnabled(!atEnd);
    cmdReplayForward->setEnabled(!atEnd);
}

void frmQuickMove::cmdMore_Click() {
    // Toggles the list and its labels; the fixed-size layout resizes the dialog to match.
    expanded_ = !expanded_;
    More->setVisible(expanded_);
    cmdMore->setText(expanded_ ? QStringLiteral("<< Less") : QStringLiteral("More >>"));
}
