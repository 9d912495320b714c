#pragma once

#include "BoardView.h"
#include "CommonDialog.h"
#include "LoopTick.h"
#include "TvxMenuIcon.h"
#include "Twips.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <array>
#include <deque>
#include <functional>
#include <optional>

class QToolBar;
class TvxCard;
class TvxEmpty;

// The board surface: a fixed 15480 x 11205 twips area that keeps its background drawing; every
// card and placeholder control is a child of it.
class BoardSurface : public QWidget {
    Q_OBJECT
public:
    explicit BoardSurface(QWidget* parent);
    void SetBackground(const QPixmap& picture);
    const QPixmap& Background() const { return background_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap background_;
    bool traced_ = false; // the first paint with cards on it
};

// The board window: the menu bar with its status texts, the toolbar, the board surface with all
// card and placeholder controls, and the six timers. It mirrors what the engine reports (cards
// placed, turned, placeholders shown, sounds, the win) and plays the reports back as animation,
// one step per frame. Card input and commands first finish what is still playing, so the board
// they act on is the one the engine holds.
class frmMain : public QMainWindow, public BoardView {
    Q_OBJECT
public:
    static constexpr int BoardWidthTwips = kBoardWidthTwips;
    static constexpr int BoardHeightTwips = kBoardHeightTwips;
    static constexpr int ToolbarTwips = 360;
    static constexpr int BoardTopTwips = 380; // below a shown toolbar

    frmMain();
    ~frmMain() override;

    TvxMenuIcon Menu1;
    // The one file dialog of every use (games, exports, sounds, pictures).
    CommonDialog cd1;
    QToolBar* Toolbar1 = nullptr;
    QWidget* PicMain = nullptr;
    BoardSurface* PicBack = nullptr;
    QVector<TvxCard*> PicCards;
    QVector<TvxEmpty*> PicHome, PicRight, PicRes, PicWaste;
    TvxEmpty* PicStock = nullptr;

    QTimer tmrGame, tmrForward, tmrBackward, tmrWallPaper;
    // The status texts and the menu enabling follow every piece of work the program does, at
    // once, and cost nothing while it waits.
    LoopTick tmrTime, tmrMain;

    // The Load of the window after its caption and show: the menu-icon control, the layout.
    void AttachMenus();
    void ArrangeBoard();
    void StopReplay();
    void StopTimers();
    bool ReplayRunning() const { return tmrForward.isActive() || tmrBackward.isActive(); }
    void LoadBoardControls();
    void ClearBoardControls();

    // A menu item's or toolbar button's command through the dispatcher.
    void RunCommand(const QString& key);
    // The check mark of "Pause Game" and the pressed state of its button.
    void ShowPaused(bool paused);

    // Timer ticks (also called directly by tests).
    void ClockTick();
    void StatusTick();
    void MenuTick();
    void ForwardTick();
    void BackwardTick();
    // One frame of the reports still playing.
    void AnimationFrame();

    // The card mouse handlers; x and y are twips inside the pressed card.
    void CardDown(int picId, QPointF at);
    void CardMove(int picId, QPointF at);
    void CardUp(int picId, QPointF at);
    void StockClick();

    // Plays every report still queued at once.
    void FinishAnimation();
    // SkipAnimation for input and commands: false when what it played opened a window that
    // now waits for the player (the won game's dialog), so the input must not act on the board.
    bool Settle();
    bool Animating() const { return !queue_.empty(); }
    // Puts cards held under the mouse back in their places and forgets the drag; the release
    // that follows does nothing. Every command and every replay tick does this first.
    void CancelDrag();

    // What a win does (it opens the finish dialog); without one, the game ends as won and the
    // finished board stays on view.
    void SetWinHandler(std::function<void()> handler) { winHandler_ = std::move(handler); }
    // What closing the window runs (the session's unload and the shutdown); run once.
    void SetUnloadHandler(std::function<void()> handler) { unloadHandler_ = std::move(handler); }

    QLabel* StatusItem(const char* name) const;

    // BoardView
    void BoardCleared() override;
    void CardValueSet(int picId, int suit, int num, int suitpile, int facePicture) override;
    void CardPlaced(int picId, int cell, int pile, int pos, int x, int y, int speed,
                    int faceMode) override;
    void FaceTurned(int picId, int faceMode) override;
    void PlaceholderShown(PlaceholderKind kind, int index, int pile, int picture, int x,
                          int y) override;
    void SoundPlayed(TableSound event) override;
    void GameWon() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        std::function<void()> start; // runs when the step begins
        int picId = -1;              // a card moving to (x, y) in `frames` steps
        QPoint to;
        int frames = 0;
        int done = 0;
        bool started = false;
        QPointF from;
        std::function<void()> end;
        bool sound = false; // a sound report: `end` plays it
    };
    void Enqueue(Step step);
    void BeginStep(Step& step);
    void EndStep(Step step);
    // FinishAnimation without the sounds: for input, commands and the close, which settle what
    // the player hasn't seen. Played at once, each sound would only cut the one before.
    void SkipAnimation();
    TvxEmpty* Placeholder(PlaceholderKind kind, int index) const;
    void PlaceRiders(int picId, QPoint topLeft);
    // Whether the cards of `picId` are held under the mouse while a game is played.
    bool Holding(int picId);

    std::deque<Step> queue_;
    QTimer frameTimer_;
    std::function<void()> winHandler_;
    std::function<void()> unloadHandler_;
    bool unloaded_ = false;
    int stockPicture_ = -1;
    std::array<int, 9> lastMenuState_{-1};
    // Whether the board was last arranged with the toolbar; none before the first arranging.
    std::optional<bool> arrangedToolbar_;

    // The options the ticks look at, read again only after a setting changed.
    struct TickOptions {
        quint64 generation = 0;
        qint16 autoPlay = 0, showToolbar = 0;
        std::array<qint16, 4> status{}; // ShowScore, ShowTime, ShowMoves, ShowCardsLeft
    };
    const TickOptions& CurrentTickOptions();
    TickOptions tickOptions_;
    // What each status text shows now; its text is built only when this changes.
    struct StatusShown {
        bool valid = false;
        bool shown = false;
        int value = 0;
        bool operator==(const StatusShown&) const = default;
    };
    std::array<StatusShown, 4> statusShown_{};
    std::array<QPointer<QLabel>, 4> statusLabels_; // found once

    // The drag: where the card was grabbed (twips inside it), where it stood, its riders.
    struct Drag {
        int grabX = 0, grabY = 0;
        int startLeft = 0, startTop = 0;
        int count = 0;
        bool dragging = false;
        int picId = -1;
    } drag_;
};

extern frmMain* gMain;
