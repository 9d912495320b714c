#include "m_Main.h"

#include "AppIcon.h"
#include "BoardSound.h"
#include "CloseSignals.h"
#include "EngineLink.h"
#include "FileSystem.h"
#include "GamePreviews.h"
#include "HelpViewer.h"
#include "PictureProvider.h"
#include "Prompter.h"
#include "QtPictureProvider.h"
#include "RegistryHive.h"
#include "SettingsSection.h"
#include "ShownText.h"
#include "StartupTrace.h"
#include "StoredDate.h"
#include "WholeFrames.h"
#include "cData.h"
#include "cFunc.h"
#include "cGamePlay.h"
#include "cRegistry.h"
#include "frmMain.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mMenu.h"
#include "mRegistry.h"
#include "mToolbar.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QThread>
#include <cstdlib>

namespace m_Main {
namespace {

std::function<void(const QString&)>& Trace() {
    static std::function<void(const QString&)> trace;
    return trace;
}
void Note(const QString& step) {
    if (Trace()) Trace()(step);
}
void Run(const std::function<void()>& hook, const char* step) {
    Note(QString::fromLatin1(step));
    if (hook) hook();
}

// A write killed half way leaves its temporary file beside the file it was to replace; the
// program's own folders are swept of those no running copy holds. Older versions' temporary
// names are the saved file's name and six letters or digits: only the program's own kinds of
// file are taken for one, and only in folders the player keeps nothing else in.
void RemoveLeftoverFiles() {
    const QString app = gData->AppDir();
    const QString game = gData->IncExt();
    RemoveLeftoverTempFiles(QFileInfo(app).path(), false, {QStringLiteral(".sre")});
    RemoveLeftoverTempFiles(app, false, {QStringLiteral("Unfin") + game});
    RemoveLeftoverTempFiles(gData->PendingFolder(), false, {game});
    RemoveLeftoverTempFiles(gData->FavFolder(), true);
    RemoveLeftoverTempFiles(gData->SchemeFolder(), false);
    RemoveLeftoverTempFiles(gData->SavedFolder(), false);
    RemoveLeftoverTempFiles(gData->AutoSaveFolder(), false);
}

frmMain* gForm = nullptr;
frmSplash* gSplash = nullptr;
bool gShutDown = false;
// Main has set the program up to hear the desktop's ends (tests that load the board without
// Main leave it off).
bool gWatching = false;

// Each modal window closes as its own close does (the won game's dialog records the win as
// it closes); a box without a way to close takes its escape answer.
void CloseModalWindows() {
    QList<QPointer<QWidget>> tried;
    while (QWidget* w = QApplication::activeModalWidget()) {
        if (tried.contains(w)) break;
        tried << w;
        QPointer<QWidget> modal = w;
        modal->close();
        if (auto* dialog = qobject_cast<QDialog*>(modal.data()); dialog && dialog->isVisible())
            dialog->reject();
    }
}

// The board closes through its window's close, asking nothing, and the program ends. Before
// the board is up (the splash) there is nothing to keep.
void EndUnattended() {
    Prompter::SetUnattended(true);
    CloseModalWindows();
    if (gForm) gForm->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    // What the close queued to tell goes to the next start too.
    Prompter::ShowWaiting();
    QCoreApplication::quit();
}

// A library ended the process with exit() (Qt's X11 connection lost: no display any more)
// while the board was loaded: the close's keep runs without anything of the window, then the
// settings store is closed while Qt's SQL driver still works. A won game waiting for its
// dialog is left to that dialog's ending, never kept to come back won.
void AtExit() {
    if (hooks().WaitScoresRead) hooks().WaitScoresRead();
    if (!gShutDown && gGamePlay && QCoreApplication::instance()) {
        gShutDown = true;
        Prompter::SetUnattended(true);
        EngineLink::AttachView(nullptr);
        auto& h = gGamePlay->hooks();
        h.SetCaption = nullptr;
        h.SetClock = nullptr;
        h.ClearBoard = nullptr;
        h.StartForwardReplay = nullptr;
        h.ShowPaused = nullptr;
        h.ChangeBackgroundRandom = nullptr;
        h.BuildPendMenu = nullptr;
        if (gGamePlay->Game_Status() != 1 || gGamePlay->CardsLeft() != 0) gGamePlay->Unload();
    }
    RegistryHive::CloseShared();
}

// The exit handler runs before every static object made before it is registered, Qt's among
// them. It is registered once Qt's SQL state exists, and again once the board is up (what the
// start made of Qt's state, widgets and all, is there then); the later runs first.
void HandleExit() {
    RegistryHive::PrepareForExit();
    std::atexit(&AtExit);
}

class QuitWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Held back while the board is up: it closes first, from the main loop, and its end
        // quits again.
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && gForm &&
            !gShutDown) {
            CloseUnattended();
            return true;
        }
        return false;
    }
};

// The desktop's ways to end the program: the signals, the session manager's save request, the
// event loop ended without the window's close, exit() from a library.
void WatchTheDesktop() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gWatching || !app) return;
    gWatching = true;
    CloseSignals::Install([](int) { CloseUnattended(); });
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager& manager) {
        const bool interactive = manager.allowsInteraction();
        CommitData(interactive);
        if (interactive) manager.release();
    });
    // The session manager's end of the session (and anything else that quits the program
    // while the board is up) quits without the window's close: the board closes as for a
    // signal, before Qt closes the windows on its own.
    app->installEventFilter(new QuitWatch(app));
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
        if (gForm && !gShutDown) EndUnattended();
    });
    HandleExit();
}

} // namespace

void CloseUnattended() {
    Prompter::SetUnattended(true);
    CloseModalWindows();
    // A window that was modal runs its own loop until its close returns there: the board
    // closes once the program is back in its main loop.
    if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget()) {
        QTimer::singleShot(10, &CloseUnattended);
        return;
    }
    EndUnattended();
}

void CommitData(bool interactive) {
    if (gShutDown || !gGamePlay) return;
    const bool before = Prompter::Unattended();
    if (!interactive) Prompter::SetUnattended(true);
    gGamePlay->KeepForLater();
    if (!interactive) {
        Prompter::ShowWaiting();
        Prompter::SetUnattended(before);
    }
}

Hooks& hooks() {
    static Hooks h;
    return h;
}

void SetTrace(std::function<void(const QString&)> trace) {
    Trace() = std::move(trace);
}

int GetUnFin() {
    return mRegistry::GetNumber(QStringLiteral("General"), QStringLiteral("UnFin"), 0);
}
void SetUnFin(int value) {
    mRegistry::SaveNumber(QStringLiteral("General"), QStringLiteral("UnFin"), qint16(value));
}

void CreateGlobals() {
    gShutDown = false;
    // The order every part relies on; creating an object does no start-up work but the score
    // store's.
    Note("gData");
    gData = new cData;
    Note("gGames");
    Run(hooks().CreateScore, "gScore");
    Note("gEngine");
    EngineLink::CreateEngine();
    Note("gRegistry"); // the settings store and the file system are the platform's own objects
    Note("gFileSystem");
    Note("gPictures");
    auto* pictures = new QtPictureProvider;
    GamePreviews::Install(*pictures, [] { return int(mCustomize::GetDeckIndex()); });
    gPictures = pictures;
    Note("gFunc");
    gFunc = new cFunc;
    Note("gGamePlay");
    gGamePlay = new cGamePlay;
    Note("gSound");
    BoardSound::CreateSound();
}

void ReleaseGlobals() {
    Note("release");
    delete gData;
    gData = nullptr;
    EngineLink::ReleaseEngine();
    if (hooks().ReleaseScore) hooks().ReleaseScore();
    delete gPictures;
    gPictures = nullptr;
    delete gFunc;
    gFunc = nullptr;
    delete gGamePlay;
    gGamePlay = nullptr;
    BoardSound::ReleaseSound();
}

void Main() {
    gShutDown = false;
    // Every window of the program, the board and its dialogs, shows the program's icon.
    QGuiApplication::setWindowIcon(AppIcon::Icon());
    // What the objects' start finds wrong (a damaged settings store set aside) waits for the
    // board window: the splash's show runs the event loop, and a box opened there would still
    // be up when the splash closes itself and is gone.
    Prompter::HoldWaiting();
    WatchTheDesktop();
    CreateGlobals();
    // What an end without a player could not tell waits in the data folder for the next start.
    Prompter::KeepUntoldIn(gData->AppDir() + QStringLiteral("/Untold.json"));
    Note("InitCatalogue");
    mFreecell::InitCatalogue();
    Note("splash");
    gSplash = new frmSplash([] {
        gForm = new frmMain;
        gMain = gForm;
        LoadMain(gForm);
    });
    gSplash->show();
}

void InitSession(frmMain* form) {
    Note("InitRegistry");
    mRegistry::InitRegistry();
    RemoveLeftoverFiles();
    Run(hooks().ApplyBackground, "ApplyBackground");
    Note("SesStartTime");
    MarkSessionStart();
    Note("LoadBoardControls");
    form->LoadBoardControls();
    Note("Players");
    if (hooks().FinishPlayers) hooks().FinishPlayers();
    // Then the ending of a game that a kill cut short, under the player names as they now are,
    // before the pending menu is built and before anything reads a result.
    gGamePlay->FinishEnding();
    // Refused by the store (the player is told once the board is up), the program goes on
    // without a player, as before the write, and the next start tries again.
    if (mCustomize::GetPlayerCount() == 0) {
        const QString player = QStringLiteral("Player1");
        mCustomize::SetPlayer(1, player, true);
        // A store that could not be read (or set aside unread, or no store at all) may well
        // name other players: the results of this session go under one the player did not
        // choose, and the player is to know it.
        if (mRegistry::StoreUnread())
            Prompter::MessageLater(
                QStringLiteral("The players kept in the settings could not be read. The results "
                               "of this session are recorded under the player \"%1\".")
                    .arg(player),
                Prompter::Icon::Warning);
    } else if (const QString current = mCustomize::GetCurPlayer();
               !mCustomize::IsListedPlayer(current)) {
        // A current player no slot holds would get results that no dialog shows: the first
        // listed player plays instead, and the player is told why.
        QString first;
        for (int slot = 1; first.isEmpty() && slot <= SettingsSection::PlayerSlots; ++slot)
            first = mCustomize::GetPlayer(slot);
        if (mCustomize::SetCurPlayer(first) && !current.isEmpty())
            Prompter::MessageLater(
                QStringLiteral("The current player \"%1\" is not on the list of players. The "
                               "results of this session are recorded under the player \"%2\".")
                    .arg(ShownText(current), ShownText(first)),
                Prompter::Icon::Warning);
    }
    Run(hooks().BuildFavMenu, "BuildFavMenu");
    Run(hooks().BuildRecentMenus, "BuildRecentMenus");
    Run(hooks().BuildPendMenu, "BuildPendMenu");
    Note("InitMenus");
    mMenu::InitMenus(form->Menu1, form->Toolbar1);
    Note("ApplyToolbar");
    mToolbar::ApplyToolbar(form->Toolbar1);
    Run(hooks().SetWallpaperTimer, "SetWallpaperTimer");
    if (mCustomize::GetWPTimerValue() == 5)
        Run(hooks().ChangeBackgroundRandom, "ChangeBackgroundRandom");
}

void MarkSessionStart() {
    gData->SetSesStartTime(StoredDateText(QDateTime::currentDateTime()));
}

void WireSession(frmMain* form) {
    auto& h = gGamePlay->hooks();
    h.SetCaption = [form](const QString& c) { form->setWindowTitle(c); };
    h.SetClock = [form](bool on) { on ? form->tmrGame.start() : form->tmrGame.stop(); };
    h.ClearBoard = [form] { form->ClearBoardControls(); };
    h.StartForwardReplay = [form] { form->tmrForward.start(); };
    h.ShowPaused = [form](bool paused) { form->ShowPaused(paused); };
    h.ChangeBackgroundRandom = [] {
        if (hooks().ChangeBackgroundRandom) hooks().ChangeBackgroundRandom();
    };
    h.BuildPendMenu = [] {
        if (hooks().BuildPendMenu) hooks().BuildPendMenu();
    };
    h.AddRecent = [](int list, const QString& entry) {
        if (hooks().AddRecent) hooks().AddRecent(list, entry);
    };
    h.ReadFavFile = hooks().ReadFavFile;
    h.Refuse = [](const QString& text) {
        Prompter::Current().Message(text, Prompter::Icon::Warning);
    };
    h.Tell = h.Refuse;
    if (hooks().GameWon) form->SetWinHandler(hooks().GameWon);
    for (const auto& wire : hooks().WireGamePlay)
        if (wire) wire(*gGamePlay);
}

void LoadMain(frmMain* form) {
    WholeFrames::Install();
    WireSession(form);
    Note("Caption");
    form->setWindowTitle(gData->ProdName());
    form->SetUnloadHandler(&UnloadMain);
    Note("Show");
    // Without a window manager a maximised window keeps its own size: start at the screen's.
    if (QScreen* screen = form->screen()) form->setGeometry(screen->availableGeometry());
    form->showMaximized();
    Note("AttachForm");
    form->AttachMenus();
    Note("ArrangeBoard");
    form->ArrangeBoard();
    InitSession(form);
    EngineLink::AttachView(form);
    Run(hooks().ReadScoresAhead, "ReadScoresAhead");
    // The board is up: what went wrong so far is told now, over it, before any game or dialog;
    // then what the last session's end could not tell.
    Prompter::TellUntold();
    Prompter::ReleaseWaiting();
    if (gWatching) HandleExit();
    // The game the last close kept is resumed, as any game file is opened; a damaged file is
    // named. One that another running copy plays is left to it, and this start is ordinary.
    // (A missing or refused one leaves the board empty; one found on the pending list leaves
    // the choice to the player, as any start does.)
    if (GetUnFin() == 1) {
        Note("Resume");
        const cGamePlay::Resume resume = gGamePlay->ResumeUnfinished();
        if (resume != cGamePlay::Resume::Elsewhere && resume != cGamePlay::Resume::Moved) return;
    } else {
        // Settings made afresh at this start have no flag for a game the last close kept.
        gGamePlay->RescueUnfinished();
    }
    if (hooks().SelectGame) {
        Run(hooks().SelectGame, "Select");
    } else {
        Note("New");
        gGamePlay->PlayRandom();
    }
}

void UnloadMain() {
    Note("Unload");
    if (gGamePlay) gGamePlay->Unload();
    ShutDown();
}

void ShutDown() {
    if (gShutDown) return;
    gShutDown = true;
    Note("CloseHelp");
    HelpViewer::Current().CloseAll();
    // Every window goes before the objects they use, so no window's close reaches a released
    // object.
    Note("UnloadAllForms");
    EngineLink::AttachView(nullptr);
    if (gMain) gMain->StopTimers(); // nothing of the board runs once the objects are gone
    if (gForm) {
        gForm->SetUnloadHandler(nullptr);
        gForm->hide();
        gForm->deleteLater();
        gForm = nullptr;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    ReleaseGlobals();
}

} // namespace m_Main

frmSplash::frmSplash(std::function<void()> openBoard) : openBoard_(std::move(openBoard)) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(5760 / kTwips, 4170 / kTwips);
    setAttribute(Qt::WA_DeleteOnClose);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Timer1.setInterval(2000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &frmSplash::UnloadSplash);
    Timer1.start();
}

void frmSplash::UnloadSplash() {
    if (closed_) return;
    closed_ = true;
    Timer1.stop();
    hide();
    if (openBoard_) openBoard_();
    close();
}

void frmSplash::mousePressEvent(QMouseEvent*) {
    UnloadSplash();
}
void frmSplash::keyPressEvent(QKeyEvent*) {
    UnloadSplash();
}

void frmSplash::paintEvent(QPaintEvent*) {
    StartupTrace::Mark("splash");
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // The program's fan of three cards under the product's name.
    AppIcon::PaintCardFan(p, QPointF(width() / 2.0, height() * 0.78), 1);
    QFont f = font();
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 90, 30));
    p.drawText(QRectF(0, 22, width(), 44), Qt::AlignCenter, QStringLiteral("Orvane"));
    f.setPixelSize(14);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(80, 80, 90));
    const QString version = gData ? gData->Version() : QString();
    p.drawText(QRectF(0, 66, width(), 22), Qt::AlignCenter,
               QStringLiteral("Version : %1").arg(version));
}
