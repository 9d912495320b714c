#include "BoardPlayCase.h"

// A real game played through the board window with the mouse.
class TestBoardPlay : public BoardPlayCase {
    Q_OBJECT

private slots:
    void init() { SetUpBoard(); }
    void cleanup() { TearDownBoard(); }

    // The ticks keep what they read until a setting changes, here or in another running copy.
    void statusTextsFollowTheClockAndAnotherCopysOptions() {
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(1)));
        form_->FinishAnimation();
        form_->StatusTick();
        QLabel* time = form_->StatusItem("mTime");
        QCOMPARE(time->text(), QStringLiteral("Time:%1").arg(gGamePlay->TimeString()));
        form_->ClockTick();
        form_->StatusTick();
        QCOMPARE(time->text(), QStringLiteral("Time:%1").arg(gGamePlay->TimeString()));
        QVERIFY(gGamePlay->Time() > 0);

        RegistryHive other(RegistryHive::DefaultFile());
        QCOMPARE(other.Write("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options", "ShowTime",
                             RegistryHive::Value::Number(0)),
                 RegistryHive::WriteResult::Ok);
        QCoreApplication::processEvents();
        form_->StatusTick();
        QCOMPARE(time->text(), QString());
        QVERIFY(form_->StatusItem("mMoves")->text().startsWith("Moves:"));
    }

    void playAGameWithTheMouse() {
        const RunMove run = FindRunMove();
        QVERIFY(run.card >= 0);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(run.no)));
        form_->FinishAnimation();
        const QString caption = QStringLiteral("Orvane 5.0 [Freecell] [Player1] [%1]").arg(run.no);
        QCOMPARE(form_->windowTitle(), caption);
        const int moves0 = gGamePlay->Moves(); // autoplay may have sent aces home
        QCOMPARE(Moves(), QStringLiteral("Moves:%1").arg(moves0));

        // 1. A card to a free cell (a pile other than the run's own and its target).
        int pile = 0;
        while (pile == E().Card(run.card).Pile || pile == run.toPile) ++pile;
        const int single = Top(pile);
        Drag(single, form_->PicRes[0]->pos());
        QCOMPARE(E().Card(single).Cell, int(CellRes));
        QCOMPARE(form_->PicCards[single]->pos(), form_->PicRes[0]->pos());
        QCOMPARE(form_->PicCards[single]->Cell(), int(CellRes));
        const int moves1 = gGamePlay->Moves();
        QVERIFY(moves1 > moves0);
        QCOMPARE(Moves(), QStringLiteral("Moves:%1").arg(moves1));

        // 2. The run onto another pile: the riders travel with it.
        const int target = Top(run.toPile);
        QList<int> riders;
        for (int i = 1; i <= run.riders; ++i) riders << EngineLink::Rider(run.card, i);
        Drag(run.card, form_->PicCards[target]->pos());
        QCOMPARE(E().Card(run.card).Pile, run.toPile);
        for (int i = 0; i < riders.size(); ++i) {
            QCOMPARE(E().Card(riders[i]).Pile, run.toPile);
            QCOMPARE(E().Card(riders[i]).Pos, E().Card(run.card).Pos + i + 1);
        }
        const int moves2 = gGamePlay->Moves();
        QVERIFY(moves2 > moves1);

        // 3. An illegal drop (the open board below the piles): back to its place, no move.
        const int back = Top(run.toPile == 7 ? 6 : 7);
        const QPoint before = form_->PicCards[back]->pos();
        const CardState was = E().Card(back);
        Drag(back, QPoint(480, 660));
        QCOMPARE(form_->PicCards[back]->pos(), before);
        QCOMPARE(E().Card(back).Pile, was.Pile);
        QCOMPARE(E().Card(back).Pos, was.Pos);
        QCOMPARE(gGamePlay->Moves(), moves2);

        // 4. Undo and redo, through the menu items' commands.
        mAction::DoAction("Undo");
        form_->FinishAnimation();
        QVERIFY(gGamePlay->Moves() < moves2);
        QCOMPARE(Moves(), QStringLiteral("Moves:%1").arg(gGamePlay->Moves()));
        mAction::DoAction("Redo");
        form_->FinishAnimation();
        QCOMPARE(gGamePlay->Moves(), moves2);
        QCOMPARE(E().Card(run.card).Pile, run.toPile);
        QCOMPARE(form_->PicCards[run.card]->pos(),
                 QPoint(E().CordX(CellHome, run.toPile, E().Card(run.card).Pos) / kTwips,
                        E().CordY(CellHome, run.toPile, E().Card(run.card).Pos) / kTwips));
        QCOMPARE(form_->windowTitle(), caption);

        // A press on a card while paused resumes the game.
        mAction::DoAction("Pause");
        QVERIFY(form_->windowTitle().endsWith("[Game Paused]"));
        Drag(back, QPoint(480, 660));
        QCOMPARE(form_->windowTitle(), caption);
        QVERIFY(form_->tmrGame.isActive());
    }

    // A command given while a run is held under the mouse puts the run back first; the
    // release that follows moves nothing, and the game saved afterwards opens again.
    void commandWhileCardsAreHeld_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoPlayOff");
        QTest::addColumn<bool>("replayTick");
        QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier) << false << false;
        QTest::newRow("undo all") << int(Qt::Key_C) << int(Qt::ControlModifier) << false << false;
        QTest::newRow("autoplay on") << int(Qt::Key_F7) << 0 << true << false;
        QTest::newRow("new deal") << int(Qt::Key_F2) << 0 << false << false;
        QTest::newRow("replay back") << int(Qt::Key_F2) << int(Qt::ShiftModifier) << false << true;
    }
    void commandWhileCardsAreHeld() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoPlayOff);
        QFETCH(bool, replayTick);
        const UncoveredRun found = FindUncoveredRun();
        QVERIFY(found.run.card >= 0);
        if (autoPlayOff) mOptions::SetAutoPlay(0);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(found.no)));
        form_->FinishAnimation();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));

        Drag(found.single, form_->PicRes[0]->pos());
        QCOMPARE(E().Card(found.single).Cell, int(CellRes));
        form_->MenuTick(); // the menus follow the move, as after every pass of the loop

        // Press on the run and carry it half way to its target.
        TvxCard* card = form_->PicCards[found.run.card];
        const QPoint grab(20, 12);
        const QPoint target = form_->PicCards[Top(found.run.toPile)]->pos();
        QTest::mousePress(card, Qt::LeftButton, {}, grab);
        QVERIFY(EngineLink::Lifted());
        QTest::mouseMove(card, grab + (target - card->pos()) / 2);

        QTest::keyClick(form_.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (replayTick) {
            QVERIFY(form_->tmrBackward.isActive());
            form_->BackwardTick();
        }
        form_->FinishAnimation();
        QVERIFY(!EngineLink::Lifted());
        const int moves = gGamePlay->Moves();

        // The rest of the drag, then the release over the target: nothing more happens.
        QTest::mouseMove(card, grab + (target - card->pos()));
        QTest::mouseRelease(card, Qt::LeftButton, {}, grab);
        form_->FinishAnimation();
        form_->StopReplay();
        QCOMPARE(gGamePlay->Moves(), moves);
        VerifyBoardMatchesEngine();

        const QString path = home_->Root() + "/held.vq1";
        QString why;
        QVERIFY2(EngineLink::SaveGameFile(path, 10, 0, &why), qPrintable(why));
        QVERIFY2(EngineLink::ReadGameFile(path, &why), qPrintable(why));
    }

    // The engine's autoplay follows the stored option from the first deal on, whatever the
    // engine was last told.
    void autoPlayFollowsTheStoredOption_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("off") << 0;
        QTest::newRow("on") << 1;
    }
    void autoPlayFollowsTheStoredOption() {
        QFETCH(int, stored);
        const qint64 no = DealWithCardsHomeAtOnce();
        mOptions::SetAutoPlay(qint16(stored));
        EngineLink::Table().SetAutoPlayOption(stored == 0);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(no)));
        form_->FinishAnimation();
        QCOMPARE(E().TotalGoalCards() > 0, stored == 1);
    }

    // What the engine reports reaches the sound player through the board: the deal, each
    // card that autoplay sends home, a drop, an undo and a redo.
    void boardSoundsReachThePlayer() {
        orvane::test::RecordingSoundPlayer player;
        const auto wav = [](const char* file) { return gSound->GetDefault(file); };
        const QString redo = orvane::test::WriteFile(home_->Root() + "/redo.wav", "RIFF");
        gSound->SetSound("Redo", redo);
        const qint64 no = DealWithCardsHomeAtOnce();

        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(no)));
        form_->FinishAnimation();
        QVERIFY(E().TotalGoalCards() > 0);
        QCOMPARE(player.Played().value(0), wav("Start.wav"));
        QCOMPARE(player.Played().count(wav("AutoPlay.wav")), E().TotalGoalCards());

        player.Clear();
        const int single = Top(0);
        Drag(single, form_->PicRes[0]->pos());
        QCOMPARE(E().Card(single).Cell, int(CellRes));
        QCOMPARE(player.Played().count(wav("Sel.wav")), 1);

        player.Clear();
        mAction::DoAction("Undo");
        form_->FinishAnimation();
        QCOMPARE(player.Played(), QStringList{wav("Undo.wav")});
        player.Clear();
        mAction::DoAction("Redo");
        form_->FinishAnimation();
        QCOMPARE(player.Played(), QStringList{redo});
    }

    // Each card sounds as it lands: the dropped card's sound when it is down, then one autoplay
    // sound for each card that goes home by itself, each as that card lands and before the next
    // one arrives.
    void eachCardSoundsAsItLands() {
        const AutoPlayDrop found = FindAutoPlayDrop(3);
        QVERIFY(found.card >= 0);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(found.no)));
        form_->FinishAnimation();
        QList<int> home;
        for (int id = 0; id < E().Games().TotalCards(); ++id)
            if (E().Card(id).Cell == CellGoal) home << id;

        struct Ear : SoundPlayer {
            std::function<void(const QString&)> heard;
            void Play(const QString& path) override { heard(path); }
            void Stop() override {}
        } ear;
        struct Heard {
            QString file;
            bool dropLanded;
            int autoLanded;
        };
        QList<Heard> heard;
        QList<int> sentHome; // filled once the engine has made the move
        ear.heard = [&](const QString& path) {
            int landed = 0;
            for (int id : sentHome) landed += Landed(id) ? 1 : 0;
            heard.append({QFileInfo(path).fileName(), Landed(found.card), landed});
        };
        SoundPlayer::Install(&ear);

        DragAndDrop(found.card, PixelOf(found.to));
        for (int id = 0; id < E().Games().TotalCards(); ++id)
            if (E().Card(id).Cell == CellGoal && !home.contains(id) && id != found.card)
                sentHome << id;
        QVERIFY(sentHome.size() >= 3);
        // The board plays the moves back frame by frame, as its frame timer does.
        for (int frames = 0; form_->Animating() && frames < 10000; ++frames)
            form_->AnimationFrame();
        SoundPlayer::Install(nullptr);

        QCOMPARE(heard.size(), 1 + sentHome.size());
        QCOMPARE(heard[0].file, QStringLiteral("Sel.wav"));
        QVERIFY(heard[0].dropLanded);
        QCOMPARE(heard[0].autoLanded, 0);
        for (int i = 1; i < heard.size(); ++i) {
            QCOMPARE(heard[i].file, QStringLiteral("AutoPlay.wav"));
            QCOMPARE(heard[i].autoLanded, i);
        }
        VerifyBoardMatchesEngine();
    }

    // A press while cards still fly lands them at once, but the sounds of those landings, never
    // seen, are not played: all at once, each would only cut the one before.
    void aPressDuringTheAnimationDropsTheSoundsItSettles() {
        const AutoPlayDrop found = FindAutoPlayDrop(3);
        QVERIFY(found.card >= 0);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(found.no)));
        form_->FinishAnimation();
        struct Ear : SoundPlayer {
            QStringList heard;
            void Play(const QString& path) override { heard << QFileInfo(path).fileName(); }
            void Stop() override {}
        } ear;
        SoundPlayer::Install(&ear);
        DragAndDrop(found.card, PixelOf(found.to));
        // The dropped card lands and sounds; the cards autoplay sends home are on their way.
        for (int frames = 0; ear.heard.isEmpty() && frames < 10000; ++frames)
            form_->AnimationFrame();
        QCOMPARE(ear.heard, QStringList{"Sel.wav"});
        QVERIFY(form_->Animating());
        int other = -1;
        for (int pile = 0; pile < 8 && other < 0; ++pile)
            if (Top(pile) != NoCard && Top(pile) != found.card) other = Top(pile);
        QVERIFY(other >= 0);
        QTest::mousePress(form_->PicCards[other], Qt::LeftButton, {}, QPoint(20, 12));
        SoundPlayer::Install(nullptr);
        QVERIFY(!form_->Animating());
        QCOMPARE(ear.heard, QStringList{"Sel.wav"});
        QTest::mouseRelease(form_->PicCards[other], Qt::LeftButton, {}, QPoint(20, 12));
        form_->FinishAnimation();
        VerifyBoardMatchesEngine();
    }

    // Two presses within the double-click interval are two presses: on the stock of "Cascade"
    // deal 1 they turn what two separate presses turn.
    void quickPressesOnTheStockEachDeal() {
        ShowBoard();
        cTable two;
        two.SetAutoPlayOption(mOptions::GetAutoPlay() != 0);
        QVERIFY(two.Deal("Cascade", *GameNo::FromNumber(1)));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(two.Lift(two.Engine().GetTopPicID(CellStock, 0)), cTable::LiftResult::Dealt);
        QVERIFY(gGamePlay->Play("Cascade", *GameNo::FromNumber(1)));
        form_->FinishAnimation();
        const int stock = E().GetTopPicID(CellStock, 0);
        QVERIFY(stock != NoCard);
        const QPoint at = OnCard(stock);
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, at);
        form_->FinishAnimation(); // the turned card has flown to the waste
        // The simulated clock steps past the double-click interval after every release; the
        // second click comes at once instead, as from a quick hand, and Qt makes it a double
        // click on the next stock card.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, at);
        form_->FinishAnimation();
        QCOMPARE(E().GetTop(CellStock, 0), two.Engine().GetTop(CellStock, 0));
        QCOMPARE(E().GetTop(CellWaste, 0), two.Engine().GetTop(CellWaste, 0));
        QCOMPARE(E().GetTransID(), two.Engine().GetTransID());
        VerifyBoardMatchesEngine();
    }

    // A card let go and pressed again at once is grabbed again and goes where it is dragged.
    void aQuickSecondPressGrabsTheCard() {
        ShowBoard();
        mOptions::SetAutoPlay(0);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));
        form_->FinishAnimation();
        const int single = Top(0);
        QWindow* window = form_->windowHandle();
        const QPoint at = OnCard(single);
        QTest::mouseClick(window, Qt::LeftButton, {}, at); // a click: the card stays
        form_->FinishAnimation();
        QCOMPARE(E().Card(single).Cell, int(CellHome));
        // The simulated clock steps past the double-click interval after every release; the
        // next press comes at once instead, as from a quick hand.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        const QPoint cell = form_->PicRes[0]->mapTo(form_.get(), QPoint(20, 12));
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseMove(window, (at + cell) / 2);
        QTest::mouseMove(window, cell);
        QTest::mouseRelease(window, Qt::LeftButton, {}, cell);
        form_->FinishAnimation();
        QCOMPARE(E().Card(single).Cell, int(CellRes));
        QVERIFY(Landed(single));
    }

    // The mark of "Pause Game" and its button show the paused state, also when the command
    // is refused.
    void pauseMarkFollowsTheSession_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("menu item") << false;
        QTest::newRow("toolbar button") << true;
    }
    void pauseMarkFollowsTheSession() {
        QFETCH(bool, button);
        QAction* item = form_->Menu1.Action("mGame(9)");
        QAction* pressed = mToolbar::Button(form_->Toolbar1, "Pause");
        QVERIFY(item && pressed);
        QAction* used = button ? pressed : item;
        const auto marks = [&] { return QList<bool>{item->isChecked(), pressed->isChecked()}; };
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(3)));
        form_->FinishAnimation();
        used->trigger();
        QCOMPARE(gGamePlay->PauseStatus(), -1);
        QCOMPARE(marks(), (QList<bool>{true, true}));
        used->trigger();
        QCOMPARE(gGamePlay->PauseStatus(), 0);
        QCOMPARE(marks(), (QList<bool>{false, false}));

        // No game is played: the command does nothing, and nothing is marked.
        mAction::DoAction("Close");
        QCOMPARE(gGamePlay->Game_Status(), 0);
        used->setEnabled(true); // as in the moment before the menus follow the closed game
        used->trigger();
        QCOMPARE(marks(), (QList<bool>{false, false}));

        // A new game is never shown paused.
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(3)));
        used->trigger();
        QCOMPARE(marks(), (QList<bool>{true, true}));
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(4)));
        QCOMPARE(gGamePlay->PauseStatus(), 0);
        QCOMPARE(marks(), (QList<bool>{false, false}));
    }

    // A game's preview shows its deal as the board does: every card at the place and with the
    // face the deal gave it.
    void previewShowsTheDealAsTheBoard_data() {
        QTest::addColumn<QString>("game");
        for (const char* g : {"Opera", "Scorpion Freecell", "Freecell", "Majesty"})
            QTest::newRow(g) << g;
    }
    void previewShowsTheDealAsTheBoard() {
        QFETCH(QString, game);
        const auto defs = mFreecell::GameDefs();
        int gid = 0;
        while (gid < int(defs.size()) && game != QLatin1String(defs[size_t(gid)].Name)) ++gid;
        QVERIFY(gid < int(defs.size()));
        mOptions::SetAutoPlay(0); // the preview is the deal itself
        QVERIFY(gGamePlay->Play(game, *GameNo::FromNumber(1)));
        form_->FinishAnimation();
        using Shown = std::tuple<int, int, int>; // x, y in pixels, face (0 the back)
        QList<Shown> board, preview;
        for (const TvxCard* c : form_->PicCards)
            if (c->isVisible())
                board << Shown{c->x(), c->y(),
                               c->FaceMode() != 0 ? 0 : c->Suit() * 13 + c->Num() + 1};
        for (const GamePreviews::PreviewItem& i : GamePreviews::Layout(gid + 1))
            if (i.picture >= 0)
                preview << Shown{int(std::lround(i.at.x() / double(kTwips))),
                                 int(std::lround(i.at.y() / double(kTwips))), i.picture};
        std::sort(board.begin(), board.end());
        std::sort(preview.begin(), preview.end());
        QCOMPARE(preview.size(), board.size());
        QCOMPARE(preview, board);
    }

    // Once a deal has set the faces and placeholders, the provider may let go of what it made
    // to draw them; they are asked for again only after that.
    void dealReleasesItsPictures() {
        orvane::test::FakePictureProvider pictures;
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(2)));
        const QStringList calls = pictures.Calls();
        QCOMPARE(calls.count("free faces"), 1);
        QCOMPARE(calls.count("free empty"), 1);
        QVERIFY(calls.contains("face"));
        QVERIFY(calls.contains("empty"));
        QVERIFY(calls.lastIndexOf("face") < calls.indexOf("free faces"));
        QVERIFY(calls.lastIndexOf("empty") < calls.indexOf("free empty"));
        form_->FinishAnimation();
        QCOMPARE(pictures.Calls(), calls); // playing the deal back fetched nothing more
    }

    // The board window shows the program's icon at every size, and the build leaves the
    // desktop entry and the icon files that an install puts where a desktop finds them.
    void theProgramHasItsIcon() {
        const QIcon icon = form_->windowIcon();
        QVERIFY(!icon.isNull());
        const QDir build(QCoreApplication::applicationDirPath() + "/..");
        QSettings entry(build.filePath("share/applications/orvane.desktop"), QSettings::IniFormat);
        QCOMPARE(entry.value("Desktop Entry/Type").toString(), QString("Application"));
        QCOMPARE(entry.value("Desktop Entry/Name").toString(), QString("Orvane"));
        QCOMPARE(entry.value("Desktop Entry/Icon").toString(), QString("orvane"));
        QVERIFY(entry.value("Desktop Entry/Exec").toString().endsWith("/orvane"));
        for (const int size : AppIcon::Sizes) {
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            const QString file = build.filePath(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/orvane.png").arg(size));
            QCOMPARE(QImage(file).size(), QSize(size, size));
        }
    }

    // The engine refuses a run whose riders are not all the cards lying on the card.
    void moveOfAPartRunIsRefused() {
        const RunMove run = FindRunMove();
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(run.no)));
        form_->FinishAnimation();
        const CardState was = E().Card(run.card);
        const int records = E().GetTransTop();
        for (const int riders : {run.riders - 1, run.riders + 1}) {
            int tMod = tModMove;
            E().MoveCard(run.card, CellHome, run.toPile, E().GetTop(CellHome, run.toPile) + 1, tMod,
                         0, riders, FaceUp);
            QCOMPARE(E().Card(run.card).Pile, was.Pile);
            QCOMPARE(E().Card(run.card).Pos, was.Pos);
            QCOMPARE(E().GetTransTop(), records);
        }
        form_->FinishAnimation();
        VerifyBoardMatchesEngine();
    }

    void noInputWithoutAGame() {
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(1)));
        form_->FinishAnimation();
        const int id = Top(0);
        const QPoint before = form_->PicCards[id]->pos();
        mAction::DoAction("Close");
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QTest::mousePress(form_->PicCards[id], Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(form_->PicCards[id], QPoint(100, 100));
        QCOMPARE(form_->PicCards[id]->pos(), before);
        form_->StatusTick();
        QCOMPARE(form_->StatusItem("mMoves")->text(), QString());
    }
};

ORVANE_TEST_MAIN(TestBoardPlay)
#include "tst_boardplay.moc"
