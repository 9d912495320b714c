#include "frmMain.h"

#include "AppIcon.h"
#include "BoardSound.h"
#include "EngineLink.h"
#include "MenuImages.h"
#include "PictureProvider.h"
#include "StartupTrace.h"
#include "TvxCard.h"
#include "TvxEmpty.h"
#include "cGamePlay.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mCustomizeBackground.h"
#include "mMenu.h"
#include "mOptions.h"
#include "mRegistry.h"
#include "mToolbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <cmath>

frmMain* gMain = nullptr;

namespace {
constexpr int kCards = 104, kHome = 18, kGoal = 8, kRes = 10;
constexpr int kFrameMs = 16;

int Px(int twips) {
    return int(std::lround(twips / double(kTwips)));
}
int Tw(double px) {
    return int(std::nearbyint(px * kTwips));
}
} // namespace

BoardSurface::BoardSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PicBack"));
    setFixedSize(Px(frmMain::BoardWidthTwips), Px(frmMain::BoardHeightTwips));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardSurface::SetBackground(const QPixmap& picture) {
    background_ = picture;
    update();
}

void BoardSurface::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (background_.isNull())
        p.fillRect(e->rect(), QColor(0, 64, 0)); // until a background is painted
    else
        // The source rectangle is in the picture's own pixels, which on a high-density
        // screen are more than the board's.
        p.drawPixmap(QRectF(e->rect()), background_,
                     QRectF(QRectF(e->rect()).topLeft() * background_.devicePixelRatio(),
                            QSizeF(e->rect().size()) * background_.devicePixelRatio()));
    if (!traced_) {
        for (QObject* c : children())
            if (auto* w = qobject_cast<QWidget*>(c); w && w->isVisible()) {
                traced_ = true;
                StartupTrace::Mark("board");
                break;
            }
    }
}

frmMain::frmMain() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(AppIcon::Icon());
    mMenu::BuildMenuBar(menuBar());

    auto* central = new QWidget(this);
    setCentralWidget(central);
    central->installEventFilter(this);
    Toolbar1 = new QToolBar(central);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(Px(ToolbarTwips));
    mToolbar::BuildToolbar(Toolbar1, [this](const QString& key) { RunCommand(key); });
    // Like its menu item, "Stop" waits for a replay to tick.
    mToolbar::Button(Toolbar1, QStringLiteral("Stop"))->setEnabled(false);

    PicMain = new QWidget(central);
    PicMain->setObjectName(QStringLiteral("PicMain"));
    PicBack = new BoardSurface(PicMain);

    // The fixed items run the dispatcher with their tags.
    for (const mMenu::MenuRow& r : mMenu::Rows) {
        if (r.key.empty() || r.key == "Recent") continue;
        const QString name = mMenu::ItemName(r.array, r.index);
        if (QAction* a = menuBar()->findChild<QAction*>(name))
            connect(a, &QAction::triggered, this,
                    [this, name] { RunCommand(Menu1.ItemTag(name)); });
    }
    // The dynamic entries: recent games and files, pending-list and favourite games.
    connect(&Menu1, &TvxMenuIcon::ItemClick, this, [this](int handle) {
        const QString key = Menu1.ItemKey(handle);
        const QString tag = Menu1.ItemTag(key);
        if (!Settle()) return;
        StopReplay();
        switch (Menu1.ItemID(key)) {
        case 202:
            gGamePlay->PlayString(tag);
            break;
        case 200:
        case 201:
            gGamePlay->PlayFile(tag);
            break;
        case 300:
            gGamePlay->PlayPendFile(key);
            break;
        case 400:
            gGamePlay->PlayFavFile(key);
            break;
        default:
            break;
        }
    });

    tmrGame.setInterval(1000);
    tmrForward.setInterval(500);
    tmrBackward.setInterval(500);
    connect(&tmrGame, &QTimer::timeout, this, &frmMain::ClockTick);
    connect(&tmrTime, &LoopTick::timeout, this, &frmMain::StatusTick);
    connect(&tmrMain, &LoopTick::timeout, this, &frmMain::MenuTick);
    connect(&tmrForward, &QTimer::timeout, this, &frmMain::ForwardTick);
    connect(&tmrBackward, &QTimer::timeout, this, &frmMain::BackwardTick);
    tmrTime.start();
    tmrMain.start();
    // The background is painted onto the board, and its timer changes it.
    mCustomize::AttachBoard([this](const QPixmap& p) { PicBack->SetBackground(p); }, &tmrWallPaper);
    connect(&tmrWallPaper, &QTimer::timeout, this, [] { mCustomize::ChangeBackgroundRandom(); });

    frameTimer_.setInterval(kFrameMs);
    connect(&frameTimer_, &QTimer::timeout, this, &frmMain::AnimationFrame);
}

void frmMain::RunCommand(const QString& key) {
    mAction::DoAction(key);
    // Qt turns the mark of a checkable item or button before the command runs; the command
    // may refuse (no game is played, the won game's dialog came up, the store refused the
    // option's write), so every mark is set back to what the session and the options say.
    if (gGamePlay) ShowPaused(gGamePlay->PauseStatus() == -1);
    const TickOptions& options = CurrentTickOptions();
    mMenu::MenuInputs in;
    in.autoPlayOption = options.autoPlay;
    in.showToolbarOption = options.showToolbar;
    mMenu::ApplyOptionMarks(mMenu::ComputeMenus(in), Menu1, Toolbar1);
}

void frmMain::ShowPaused(bool paused) {
    if (QAction* b = mToolbar::Button(Toolbar1, QStringLiteral("Pause"))) b->setChecked(paused);
    if (QAction* a = Menu1.Action(QStringLiteral("mGame(9)"))) a->setChecked(paused);
}

frmMain::~frmMain() {
    mCustomize::DetachBoard();
    if (gMain == this) gMain = nullptr;
}

void frmMain::AttachMenus() {
    Menu1.SetMenuImages(MenuImages::All());
    Menu1.AttachForm(menuBar());
}

QLabel* frmMain::StatusItem(const char* name) const {
    return menuBar()->findChild<QLabel*>(QString::fromLatin1(name));
}

void frmMain::ArrangeBoard() {
    const bool toolbar = mOptions::GetShowToolbar() == 1;
    arrangedToolbar_ = toolbar;
    Toolbar1->setVisible(toolbar);
    if (toolbar) Toolbar1->setGeometry(0, 0, centralWidget()->width(), Px(ToolbarTwips));
    const int innerW = centralWidget()->width();
    const int innerH = centralWidget()->height();
    if (!isMinimized()) {
        const int top = toolbar ? Px(BoardTopTwips) : 0;
        PicMain->setGeometry(0, top, innerW, std::max(0, innerH - top));
    }
    const int leftTwips = (Tw(PicMain->width()) - BoardWidthTwips) / 2 - 20;
    PicBack->move(Px(leftTwips), 0);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The board follows the inner area of the window.
    if (watched == centralWidget() && event->type() == QEvent::Resize) ArrangeBoard();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::StopReplay() {
    Menu1.SetItemEnabled(QStringLiteral("mReplay(6)"), false);
    if (QAction* b = mToolbar::Button(Toolbar1, QStringLiteral("Stop"))) b->setEnabled(false);
    tmrBackward.stop();
    tmrForward.stop();
}

void frmMain::StopTimers() {
    for (QTimer* t : {&tmrGame, &tmrForward, &tmrBackward, &tmrWallPaper, &frameTimer_}) t->stop();
    tmrTime.stop();
    tmrMain.stop();
}

void frmMain::LoadBoardControls() {
    if (!PicCards.isEmpty()) return;
    const QPixmap back = gPictures ? gPictures->GetDeckBack(mCustomize::GetDeckIndex()) : QPixmap();
    for (int i = 0; i < kCards; ++i) {
        auto* card = new TvxCard(PicBack);
        card->setObjectName(QStringLiteral("PicCards(%1)").arg(i));
        card->DeckPic(back);
        card->hide();
        connect(card, &TvxCard::MouseDown, this, [this, i](float x, float y) {
            CardDown(i, {x, y});
        });
        connect(card, &TvxCard::MouseMove, this, [this, i](float x, float y) {
            CardMove(i, {x, y});
        });
        connect(card, &TvxCard::MouseUp, this, [this, i](float x, float y) { CardUp(i, {x, y}); });
        PicCards << card;
    }
    auto make = [this](QVector<TvxEmpty*>& list, const char* name, int n) {
        for (int i = 0; i < n; ++i) {
            auto* e = new TvxEmpty(PicBack);
            e->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            e->hide();
            e->lower();
            list << e;
        }
    };
    make(PicHome, "PicHome", kHome);
    make(PicRight, "PicRight", kGoal);
    make(PicRes, "PicRes", kRes);
    make(PicWaste, "PicWaste", 1);
    PicStock = new TvxEmpty(PicBack);
    PicStock->setObjectName(QStringLiteral("PicStock"));
    PicStock->hide();
    connect(PicStock, &TvxEmpty::Click, this, &frmMain::StockClick);
}

void frmMain::ClearBoardControls() {
    queue_.clear();
    stockPicture_ = -1;
    frameTimer_.stop();
    for (TvxCard* c : PicCards) {
        c->hide();
        c->SetLoc(0, 0, 0);
        c->SetValue(0, 0, 0);
    }
    for (auto* list : {&PicHome, &PicRight, &PicRes, &PicWaste})
        for (TvxEmpty* e : *list) e->hide();
    if (PicStock) PicStock->hide();
}

// --- timers ---------------------------------------------------------------------------------

void frmMain::ClockTick() {
    gGamePlay->AddSecond();
}

const frmMain::TickOptions& frmMain::CurrentTickOptions() {
    const quint64 generation = mRegistry::Generation();
    if (generation != tickOptions_.generation) {
        tickOptions_.generation = generation;
        tickOptions_.autoPlay = mOptions::GetAutoPlay();
        tickOptions_.showToolbar = mOptions::GetShowToolbar();
        tickOptions_.status = {mOptions::GetShowScore(), mOptions::GetShowTime(),
                               mOptions::GetShowMoves(), mOptions::GetShowCardsLeft()};
        // The game's result goes to the current player as the store names it when the game
        // ends, which another copy may change meanwhile: the caption shows that player too.
        if (gGamePlay) setWindowTitle(gGamePlay->Caption());
    }
    return tickOptions_;
}

void frmMain::StatusTick() {
    // After every piece of work, mostly with nothing new: a text is built only when what it
    // shows changed (the clock: once a second), and the options are read only after a setting
    // changed.
    static constexpr std::array<const char*, 4> kItems = {"mScore", "mTime", "mMoves",
                                                          "mCardsLeft"};
    static constexpr std::array<const char*, 4> kLabels = {"Score:", "Time:", "Moves:", "Left:"};
    if (!gGamePlay) return; // not started yet, or closing
    const TickOptions& options = CurrentTickOptions();
    const bool onBoard = gGamePlay->Game_Status() != 0;
    const std::array<int, 4> values = {gGamePlay->Score(), gGamePlay->Time(), gGamePlay->Moves(),
                                       gGamePlay->CardsLeft()};
    for (size_t i = 0; i < kItems.size(); ++i) {
        const bool shown = options.status[i] == 1 && onBoard;
        const StatusShown now{true, shown, shown ? values[i] : 0};
        if (now == statusShown_[i]) continue;
        statusShown_[i] = now;
        QPointer<QLabel>& l = statusLabels_[i];
        if (!l) l = StatusItem(kItems[i]);
        if (!l) continue;
        if (!shown)
            l->setText(QString());
        else
            l->setText(QLatin1String(kLabels[i]) +
                       (i == 1 ? gGamePlay->TimeString() : QString::number(values[i])));
    }
    if (gGamePlay->Game_Running() == -1 && EngineLink::HasRedealStock() && PicStock && gPictures) {
        const int picture = EngineLink::StockAndWasteEmpty() ? 15 : 16;
        if (picture != stockPicture_) PicStock->Pic(gPictures->GetEmptyPic(picture));
        stockPicture_ = picture;
    }
}

void frmMain::MenuTick() {
    if (!gGamePlay) return;
    mMenu::MenuInputs in;
    in.gameStatus = gGamePlay->Game_Status();
    in.replayRunning = ReplayRunning();
    in.undoPossible = EngineLink::UndoPossible();
    in.redoPossible = EngineLink::RedoPossible();
    in.moveStarted = EngineLink::MoveStarted();
    in.autoPlayDisabled = EngineLink::AutoPlayDisabled();
    const TickOptions& options = CurrentTickOptions();
    in.autoPlayOption = options.autoPlay;
    in.showToolbarOption = options.showToolbar;
    // The option may have changed in another running copy: the board follows it, not only
    // the mark.
    if (arrangedToolbar_ && *arrangedToolbar_ != (options.showToolbar == 1)) ArrangeBoard();
    // After every piece of work: only a change of the state touches the menus and buttons.
    const std::array<int, 9> state = {
        in.gameStatus,     in.replayRunning,     in.undoPossible,
        in.redoPossible,   in.moveStarted,       in.autoPlayDisabled,
        in.autoPlayOption, in.showToolbarOption, mAction::HandlersVersion()};
    if (state == lastMenuState_) return;
    lastMenuState_ = state;
    in.available = [](const QString& key) { return mAction::IsAvailable(key); };
    mMenu::ApplyMenus(mMenu::ComputeMenus(in), Menu1, Toolbar1);
}

void frmMain::ForwardTick() {
    CancelDrag();
    tmrBackward.stop();
    Menu1.SetItemEnabled(QStringLiteral("mReplay(6)"), true);
    if (QAction* b = mToolbar::Button(Toolbar1, QStringLiteral("Stop"))) b->setEnabled(true);
    FinishAnimation();
    if (!EngineLink::Redo(mCustomize::SpeedSteps(mCustomize::GetReplaySpeed()))) StopReplay();
}

void frmMain::BackwardTick() {
    CancelDrag();
    tmrForward.stop();
    Menu1.SetItemEnabled(QStringLiteral("mReplay(6)"), true);
    if (QAction* b = mToolbar::Button(Toolbar1, QStringLiteral("Stop"))) b->setEnabled(true);
    FinishAnimation();
    if (!EngineLink::Undo(mCustomize::SpeedSteps(mCustomize::GetReplaySpeed()))) StopReplay();
}

// --- the mouse ------------------------------------------------------------------------------

void frmMain::CardDown(int picId, QPointF at) {
    if (!Settle()) return;
    if (gGamePlay->Game_Running() != -1) return;
    if (gGamePlay->PauseStatus() == -1) gGamePlay->PauseGame(0);
    if (!tmrGame.isActive()) tmrGame.start();
    TvxCard* card = PicCards.value(picId);
    if (!card) return;
    drag_ = Drag{};
    drag_.picId = picId;
    drag_.grabX = int(std::nearbyint(at.x()));
    drag_.grabY = int(std::nearbyint(at.y()));
    drag_.startLeft = Tw(card->x());
    drag_.startTop = Tw(card->y());
    const EngineLink::Lift lift = EngineLink::StartDrag(picId);
    drag_.dragging = lift.lifted;
    drag_.count = lift.riders;
    if (drag_.dragging) {
        // The run comes to the front card by card, its top card frontmost.
        card->raise();
        for (int i = 1; i <= drag_.count; ++i)
            if (TvxCard* r = PicCards.value(EngineLink::Rider(picId, i))) r->raise();
    }
}

void frmMain::PlaceRiders(int picId, QPoint topLeft) {
    const bool sideways = EngineLink::RidersSideways();
    for (int i = 1; i <= drag_.count; ++i) {
        TvxCard* r = PicCards.value(EngineLink::Rider(picId, i));
        if (!r) continue;
        r->move(topLeft + (sideways ? QPoint(Px(180 * i), 0) : QPoint(0, Px(250 * i))));
        r->raise();
    }
}

bool frmMain::Holding(int picId) {
    // A command may have put the cards back through the table alone (the moves manager's
    // jumps): the board then forgets its drag as well.
    if (drag_.dragging && !EngineLink::Lifted()) drag_ = Drag{};
    return gGamePlay->Game_Running() == -1 && drag_.dragging && picId == drag_.picId;
}

void frmMain::CancelDrag() {
    const bool held = drag_.dragging || EngineLink::Lifted();
    drag_ = Drag{};
    if (!held) return;
    EngineLink::CancelLift();
    SkipAnimation();
}

void frmMain::CardMove(int picId, QPointF at) {
    if (!Holding(picId)) return;
    TvxCard* card = PicCards.value(picId);
    const int left = Tw(card->x()) + int(std::nearbyint(at.x())) - drag_.grabX;
    const int top = Tw(card->y()) + int(std::nearbyint(at.y())) - drag_.grabY;
    card->move(Px(left), Px(top));
    card->raise();
    PlaceRiders(picId, card->pos());
}

void frmMain::CardUp(int picId, QPointF) {
    if (!Holding(picId)) return;
    drag_.dragging = false;
    TvxCard* card = PicCards.value(picId);
    // The engine makes the move, or shows the cards back where they lay; the move sound plays
    // either way.
    EngineLink::DropCards(Tw(card->x()), Tw(card->y()));
}

void frmMain::StockClick() {
    if (gGamePlay->Game_Running() != -1) return;
    if (!Settle()) return;
    EngineLink::ClickStock();
}

// --- what the engine reports ----------------------------------------------------------------

void frmMain::Enqueue(Step step) {
    queue_.push_back(std::move(step));
    if (!frameTimer_.isActive()) frameTimer_.start();
}

void frmMain::BeginStep(Step& step) {
    if (step.started) return;
    step.started = true;
    if (step.start) step.start();
    if (TvxCard* c = PicCards.value(step.picId)) step.from = c->pos();
}

void frmMain::EndStep(Step step) {
    BeginStep(step);
    if (TvxCard* c = PicCards.value(step.picId)) c->move(step.to);
    if (step.end) step.end(); // may clear the board and the queue: the step is ours now
}

void frmMain::AnimationFrame() {
    // Steps without frames run at once; then one frame of the first moving step per tick.
    while (!queue_.empty()) {
        Step& s = queue_.front();
        if (s.frames > 0 && s.done + 1 < s.frames) {
            BeginStep(s);
            ++s.done;
            if (TvxCard* c = PicCards.value(s.picId)) {
                const double f = double(s.done) / s.frames;
                c->move(QPoint(int(std::lround(s.from.x() + (s.to.x() - s.from.x()) * f)),
                               int(std::lround(s.from.y() + (s.to.y() - s.from.y()) * f))));
            }
            break;
        }
        Step last = std::move(queue_.front());
        queue_.pop_front();
        const bool moving = last.frames > 0;
        EndStep(std::move(last));
        if (moving) break;
    }
    if (queue_.empty()) {
        frameTimer_.stop();
        StartupTrace::Mark("dealt");
    }
}

void frmMain::FinishAnimation() {
    while (!queue_.empty()) {
        Step s = std::move(queue_.front());
        queue_.pop_front();
        EndStep(std::move(s));
    }
    frameTimer_.stop();
}

void frmMain::SkipAnimation() {
    while (!queue_.empty()) {
        Step s = std::move(queue_.front());
        queue_.pop_front();
        if (!s.sound) EndStep(std::move(s));
    }
    frameTimer_.stop();
}

bool frmMain::Settle() {
    const QWidget* waiting = QApplication::activeModalWidget();
    CancelDrag();
    SkipAnimation();
    return QApplication::activeModalWidget() == waiting;
}

void frmMain::BoardCleared() {
    ClearBoardControls();
}

void frmMain::CardValueSet(int picId, int suit, int num, int suitpile, int facePicture) {
    TvxCard* card = PicCards.value(picId);
    if (!card) return;
    card->SetValue(suit, num, suitpile);
    if (gPictures) card->MainPic(gPictures->GetCardFace(facePicture));
}

void frmMain::CardPlaced(int picId, int cell, int pile, int pos, int x, int y, int speed,
                         int faceMode) {
    TvxCard* card = PicCards.value(picId);
    if (!card) return;
    card->SetLoc(cell, pile, pos);
    Step s;
    s.picId = picId;
    s.to = QPoint(Px(x), Px(y));
    s.frames = std::max(0, speed);
    s.start = [card] {
        card->raise();
        card->show();
    };
    s.end = [card, faceMode] { card->SetFaceMode(faceMode != 0 ? 1 : 0); };
    Enqueue(std::move(s));
}

void frmMain::FaceTurned(int picId, int faceMode) {
    TvxCard* card = PicCards.value(picId);
    if (!card) return;
    Step s;
    s.end = [card, faceMode] { card->SetFaceMode(faceMode != 0 ? 1 : 0); };
    Enqueue(std::move(s));
}

TvxEmpty* frmMain::Placeholder(PlaceholderKind kind, int index) const {
    switch (kind) {
    case PlaceholderKind::Tableau:
        return PicHome.value(index);
    case PlaceholderKind::Foundation:
        return PicRight.value(index);
    case PlaceholderKind::Reserve:
        return PicRes.value(index);
    case PlaceholderKind::Waste:
        return PicWaste.value(index);
    case PlaceholderKind::Stock:
        return PicStock;
    }
    return nullptr;
}

void frmMain::PlaceholderShown(PlaceholderKind kind, int index, int, int picture, int x, int y) {
    TvxEmpty* e = Placeholder(kind, index);
    if (!e) return;
    // The picture is fetched now, while the deal runs, so the provider may let go of what it
    // made for the placeholders once the deal is done.
    const QPixmap pm = gPictures ? gPictures->GetEmptyPic(picture) : QPixmap();
    Step s;
    s.end = [e, pm, x, y] {
        if (!pm.isNull()) e->Pic(pm);
        e->move(Px(x), Px(y));
        e->lower();
        e->show();
    };
    Enqueue(std::move(s));
}

void frmMain::SoundPlayed(TableSound event) {
    Step s;
    s.sound = true;
    s.end = [event] { BoardSound::EngineEvent(event); };
    Enqueue(std::move(s));
}

void frmMain::GameWon() {
    // Reported once, after the engine call that won has returned; it plays after the moves
    // before it, and the handler may start a new game.
    Step s;
    s.end = [this] {
        if (gGamePlay->Game_Status() != 1) return;
        if (winHandler_) {
            winHandler_();
            return;
        }
        // The board stays on view: the game ends as won without clearing it.
        auto clear = std::exchange(gGamePlay->hooks().ClearBoard, nullptr);
        gGamePlay->EndGame(1);
        gGamePlay->hooks().ClearBoard = std::move(clear);
    };
    Enqueue(std::move(s));
}

void frmMain::closeEvent(QCloseEvent* event) {
    SkipAnimation();
    if (!unloaded_ && unloadHandler_) {
        unloaded_ = true;
        unloadHandler_();
    }
    event->accept();
}
