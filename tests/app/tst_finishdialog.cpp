#include "BrowseFolder.h"
#include "DialogParts.h"
#include "ModalDialog.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestMain.h"
#include "cData.h"
#include "cScore.h"
#include "frmFinish.h"
#include "mAction.h"
#include "mFavorites.h"
#include "mFile.h"
#include "mRecent.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using orvane::test::ModalDialog;

namespace {

QStringList Rows(QTreeWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(0);
    return out;
}

// The chart's one row: label and value of each column.
QStringList ChartRow(QChartView* chart) {
    QStringList out;
    for (QAbstractSeries* s : chart->chart()->series())
        for (QBarSet* set : static_cast<QBarSeries*>(s)->barSets())
            out << set->label() + "=" + QString::number(set->at(0));
    return out;
}

// On the box itself: a stretched check box's middle can lie past its caption.
void ClickBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void ClickButton(frmFinish* d, const QString& key) {
    QAction* a = nullptr;
    for (QAction* x : d->Toolbar1->actions())
        if (x->objectName() == key) a = x;
    QVERIFY(a);
    QWidget* button = d->Toolbar1->widgetForAction(a);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The finish dialog in the running program: what a win opens, what closing it keeps, and the
// next game it starts.
class TestFinishDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;

    // Deals `no` and wins it the way a player does: every card but the King of diamonds is put
    // on its foundation, and the King is dropped on the last one.
    void Win(qint64 no, bool settle = true) {
        QVERIFY(p_->Deal(no));
        cTable& t = EngineLink::Table();
        cEngine& e = t.Engine();
        e.ClearMX();
        const int kingOfDiamonds = 3 * 13 + 12;
        for (int id = 0; id < e.CardCount(); ++id) {
            const int value = e.Card(id).CardValue;
            if (value == kingOfDiamonds)
                e.PlaceCard(id, CellHome, 0, 0, false, 0, 0);
            else
                e.PlaceCard(id, CellGoal, value / 13, value % 13, false, 0, 0);
        }
        p_->form->FinishAnimation();
        QVERIFY(!frmFinish::Current());
        const int king = e.GetTopPicID(CellHome, 0);
        QCOMPARE(t.Lift(king), cTable::LiftResult::Lifted);
        QVERIFY(t.Drop(e.CordX(CellGoal, 3, 0), e.CordY(CellGoal, 3, 0)));
        if (settle) p_->form->FinishAnimation();
    }

    static int SessionWins() {
        int won = 0;
        for (qint16 i = 1; i <= gScore->SesTop(); ++i) won += gScore->GetSesGame(i).Won == 1;
        return won;
    }

private slots:
    void init() {
        p_ = std::make_unique<RunningProgram>();
        BrowseFolder::SetScript(nullptr);
    }
    void cleanup() {
        delete frmFinish::Current();
        BrowseFolder::SetScript(nullptr);
        p_.reset();
    }

    void aWinOpensTheDialogOnceAndRecordsOnClose() {
        Win(21);
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(d->isModal());
        QCOMPARE(d->windowTitle(), QString("Congrats"));
        QCOMPARE(d->Frame1->title(), QString("Freecell"));
        QVERIFY(!p_->form->tmrGame.isActive());
        const QStringList rows = Rows(d->ListView1);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], QString(" Game : 21"));
        QVERIFY(rows[1].startsWith(" Player : "));
        QCOMPARE(rows[2], " Time : " + gGamePlay->TimeString());
        QCOMPARE(rows[3], " Moves : " + QString::number(gGamePlay->Moves()));
        QCOMPARE(rows[4], " Score : " + QString::number(gGamePlay->Score()));
        QCOMPARE(ChartRow(d->chFin).size(), 3);
        QVERIFY(ChartRow(d->chFin)[1].startsWith("Moves="));

        // Nothing is recorded while the dialog waits, and a second report opens nothing more.
        QCOMPARE(gScore->SesTop(), qint16(0));
        p_->form->GameWon();
        p_->form->FinishAnimation();
        QCOMPARE(frmFinish::Current(), d);
        int dialogs = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            dialogs += qobject_cast<frmFinish*>(w) && w->isVisible();
        QCOMPARE(dialogs, 1);

        ClickButton(d, "Close");
        QVERIFY(!d->isVisible());
        QCOMPARE(gScore->SesTop(), qint16(1));
        QCOMPARE(SessionWins(), 1);
        QCOMPARE(gGamePlay->Game_Status(), 0); // the board is cleared
        QVERIFY(QFile::exists(gData->AutoSaveFolder() + "/Freecell-21.vq1"));
    }

    void negativeScoreShowsAsItIsAndAsZeroInTheChart() {
        QVERIFY(p_->Deal(5));
        gGamePlay->SetTime(3000);
        const int score = gGamePlay->Score();
        QVERIFY(score < 0);
        p_->form->GameWon();
        p_->form->FinishAnimation();
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        QCOMPARE(Rows(d->ListView1)[4], " Score : " + QString::number(score));
        QCOMPARE(
            ChartRow(d->chFin),
            (QStringList{"Score=0", "Moves=" + QString::number(gGamePlay->Moves()), "Time=3000"}));
    }

    void saving_data() {
        QTest::addColumn<QString>("browse"); // "" no browsing, "cancel", "other"
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("default folder, Close") << "" << false;
        QTest::newRow("default folder, close box") << "" << true;
        QTest::newRow("browse cancelled") << "cancel" << false;
        QTest::newRow("browsed folder") << "other" << false;
    }
    void saving() {
        QFETCH(QString, browse);
        QFETCH(bool, closeBox);
        QTemporaryDir other;
        QVERIFY(other.isValid());
        orvane::test::ScriptedPrompter prompter;
        // A file of the same name is there already: it is replaced without a question.
        const QString saved = gData->SavedFolder();
        const QString folder = browse == "other" ? other.path() : saved;
        const QString expected = QDir(folder).filePath("Freecell-33.vq1");
        {
            QFile old(expected);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older win");
        }

        Win(33);
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        QVERIFY(!d->txtSave->isEnabled());
        QVERIFY(!d->cmdBrowse->isEnabled());
        QVERIFY(d->txtSave->isReadOnly());
        ClickBox(d->chkSave);
        QCOMPARE(frmFinish::SaveFile(), 1);
        QVERIFY(d->txtSave->isEnabled());
        QCOMPARE(QDir::fromNativeSeparators(d->txtSave->text()),
                 QDir(saved).filePath("Freecell-33.vq1"));
        if (!browse.isEmpty()) {
            QString asked;
            BrowseFolder::SetScript([&](const QString& title, const QString& start) {
                asked = title + "|" + start;
                return browse == "other" ? other.path() : QString();
            });
            QTest::mouseClick(d->cmdBrowse, Qt::LeftButton);
            QCOMPARE(asked, "Save Folder|" + saved);
        }
        QCOMPARE(QDir::fromNativeSeparators(d->txtSave->text()), expected);

        // What the engine writes of the won game, to compare the dialog's file with (the board
        // was won by hand, so the file is no replayable game to read back).
        const QString reference = other.filePath("reference.vq1");
        QVERIFY(EngineLink::SaveGameFile(reference, gGamePlay->Time(), gGamePlay->Score()));
        if (closeBox)
            d->close();
        else
            ClickButton(d, "Close");
        QVERIFY(prompter.Log().isEmpty());
        QFile written(expected), wanted(reference);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(wanted.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), wanted.readAll());
        if (browse == "other") QVERIFY(!QFile::exists(QDir(saved).filePath("Freecell-33.vq1")));
        QCOMPARE(mRecent::GetRecent(mRecent::MRUSaved).value(1), expected);
        QCOMPARE(SessionWins(), 1);
    }

    // The save path is read from its folder on: the field is as wide as the path, whatever the
    // font, as far as the screen has room; a path longer than that shows its beginning, and the
    // dialog stays within the screen.
    void theSavePathIsReadFromItsFolder_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("folder"); // a folder in the games folder, chosen with Browse
        QTest::newRow("the games folder") << 1.0 << "";
        QTest::newRow("the games folder, texts a quarter larger") << 1.25 << "";
        QTest::newRow("a folder in it") << 1.0 << "Won games";
        QTest::newRow("a folder longer than the screen")
            << 1.0 << QString("Very long folder name ").repeated(11);
    }
    void theSavePathIsReadFromItsFolder() {
        QFETCH(qreal, scale);
        QFETCH(QString, folder);
        const QFont normal = QApplication::font();
        const auto restore = qScopeGuard([normal] { QApplication::setFont(normal); });
        QFont f = normal;
        f.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(f);
        const QString chosen = QDir(gData->SavedFolder()).filePath(folder);
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(chosen));
            BrowseFolder::SetScript([&](const QString&, const QString&) { return chosen; });
        }
        frmFinish::SetSaveFile(1);
        Win(40);
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        if (!folder.isEmpty()) QTest::mouseClick(d->cmdBrowse, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        d->grab(); // drawn, and so scrolled, as the player sees it
        QLineEdit* e = d->txtSave;
        const QString path = QDir::toNativeSeparators(QDir(chosen).filePath("Freecell-40.vq1"));
        QCOMPARE(e->text(), path);

        const QRect screen = d->screen()->availableGeometry();
        QVERIFY2(screen.contains(d->frameGeometry()),
                 qPrintable(QString("%1 wide at %2 on a screen of %3")
                                .arg(d->frameGeometry().width())
                                .arg(d->frameGeometry().x())
                                .arg(screen.width())));
        // The room the field draws its text in: all of the path, or, when the screen has no
        // room for that, as much as the screen has.
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
        const QRect room = e->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &o, e)
                               .marginsRemoved(e->textMargins())
                               .adjusted(2, 0, -2, 0);
        const int need = e->fontMetrics().horizontalAdvance(path);
        QVERIFY2(need <= room.width() || d->width() >= DialogParts::ScreenRoom(d).width() - 1,
                 qPrintable(QString("the path needs %1, the field shows %2 in a dialog %3 wide")
                                .arg(need)
                                .arg(room.width())
                                .arg(d->width())));
        // Its first letters are where the field begins.
        QCOMPARE(e->cursorPositionAt(QPoint(room.left() + 1, room.center().y())), 0);
        QCOMPARE(e->toolTip(), path); // and pointing at it reads it all
    }

    void theSaveBoxIsRememberedAndOffSavesNothing() {
        frmFinish::SetSaveFile(1);
        Win(40);
        frmFinish* d = frmFinish::Current();
        QVERIFY(d->chkSave->isChecked());
        ClickBox(d->chkSave); // off again
        QCOMPARE(frmFinish::SaveFile(), 0);
        QVERIFY(!d->cmdBrowse->isEnabled());
        ClickButton(d, "Close");
        QVERIFY(!QFile::exists(QDir(gData->SavedFolder()).filePath("Freecell-40.vq1")));
        QCOMPARE(SessionWins(), 1);
    }

    void theFavouritesBoxAddsTheGameAndIsRemembered() {
        const QString fav = mFavorites::FavPath(gData->FavFolder(), "Freecell - 44");
        Win(44);
        frmFinish* d = frmFinish::Current();
        QVERIFY(!d->chkFav->isChecked());
        ClickBox(d->chkFav);
        QCOMPARE(frmFinish::AddtoFav(), 1);
        d->close(); // the close box keeps it as "Close" does
        const auto info = mFile::ReadFavInfo(fav);
        QVERIFY(info);
        QCOMPARE(info->GameName, QString("Freecell"));
        QCOMPARE(info->No.ToText(), QString("44"));
        QCOMPARE(SessionWins(), 1);

        // The next win starts with the box ticked; unticked, nothing is added.
        QVERIFY(QFile::remove(fav));
        Win(44);
        d = frmFinish::Current();
        QVERIFY(d->chkFav->isChecked());
        ClickBox(d->chkFav);
        ClickButton(d, "Close");
        QVERIFY(!QFile::exists(fav));
        QCOMPARE(frmFinish::AddtoFav(), 0);
    }

    // A command or a press given while the winning move still plays: the dialog comes up and
    // the won game stays as it is under it.
    void inputDuringTheLastMoveWaitsForTheDialog_data() {
        QTest::addColumn<bool>("press");
        QTest::newRow("command New") << false;
        QTest::newRow("press on a card") << true;
    }
    void inputDuringTheLastMoveWaitsForTheDialog() {
        QFETCH(bool, press);
        Win(70, false);
        QVERIFY(p_->form->Animating());
        QVERIFY(!frmFinish::Current());
        if (press)
            p_->form->CardDown(EngineLink::Table().Engine().GetTopPicID(CellGoal, 3), {5, 5});
        else
            mAction::DoAction("New");
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("70"));
        QCOMPARE(gScore->SesTop(), qint16(0));
        QVERIFY(!p_->form->tmrGame.isActive());
        ClickButton(d, "Close");
        QCOMPARE(gScore->SesTop(), qint16(1));
        QCOMPARE(SessionWins(), 1);
    }

    void theNextGameStartsAfterTheDialogHasGone_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("New") << "New";
        QTest::newRow("Restart") << "Restart";
        QTest::newRow("Select") << "Select";
    }
    void theNextGameStartsAfterTheDialogHasGone() {
        QFETCH(QString, button);
        Win(52);
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        // What the session sees when the next game is dealt.
        bool dialogShown = true;
        int recordedBefore = -1;
        auto addRecent = gGamePlay->hooks().AddRecent;
        gGamePlay->hooks().AddRecent = [&](int list, const QString& entry) {
            if (list == 0) {
                dialogShown = d->isVisible() || QApplication::activeModalWidget() != nullptr;
                recordedBefore = gScore->SesTop();
            }
            addRecent(list, entry);
        };
        // The selection dialog waits for the player: here it chooses game 77 at once.
        if (button == "Select")
            mAction::SetHandler("Select",
                                [] { gGamePlay->Play("Freecell", *GameNo::FromNumber(77)); });
        ClickButton(d, button);
        p_->form->FinishAnimation();
        gGamePlay->hooks().AddRecent = addRecent;
        LibraryHooks::Install(); // the real selection again

        QVERIFY(!dialogShown);
        QCOMPARE(recordedBefore, 1); // the won game ended first
        QCOMPARE(gScore->SesTop(), qint16(1));
        QCOMPARE(SessionWins(), 1);
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameName(), QString("Freecell"));
        if (button == "Restart") QCOMPARE(gGamePlay->GameNo_().ToText(), QString("52"));
        if (button == "Select") QCOMPARE(gGamePlay->GameNo_().ToText(), QString("77"));
        QVERIFY(p_->form->tmrGame.isActive());
    }

    // The Tab chain runs through the six commands in the order shown, then the boxes and the
    // path; Space presses the command Tab has reached. The ones that open over the dialog
    // leave it waiting, the others close it and go on.
    void everyCommandIsReachedByTab_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stays");
        QTest::newRow("New Game") << "New" << false;
        QTest::newRow("Select Game") << "Select" << false;
        QTest::newRow("Restart Game") << "Restart" << false;
        QTest::newRow("Statistics") << "GameStat" << true;
        QTest::newRow("High Score") << "HighScore" << true;
        QTest::newRow("Close") << "Close" << false;
    }
    void everyCommandIsReachedByTab() {
        QFETCH(QString, key);
        QFETCH(bool, stays);
        Win(31);
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        const auto name = [](QWidget* w) {
            auto* b = qobject_cast<QToolButton*>(w);
            return b && b->defaultAction() ? b->defaultAction()->objectName()
                                           : (w ? w->objectName() : QString());
        };
        QStringList chain;
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first);
        for (QWidget* w = first; chain.size() < 20;) {
            chain << name(w);
            QTest::keyClick(w, Qt::Key_Tab);
            w = QApplication::focusWidget();
            if (w == first) break;
        }
        QCOMPARE(chain, (QStringList{"New", "Select", "Restart", "GameStat", "HighScore", "Close",
                                     "chkFav", "chkSave"}));
        while (name(QApplication::focusWidget()) != key)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        // A dialog it opens is closed again as the player would, from within its own loop.
        bool finishWaited = false;
        const bool opened =
            ModalDialog::Run([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); },
                             [&](QDialog*) { finishWaited = d->isVisible(); });
        p_->form->FinishAnimation();
        QCOMPARE(opened, stays || key == "Select");
        if (stays) {
            QVERIFY(finishWaited);
            QCOMPARE(frmFinish::Current(), d);
            QVERIFY(d->isVisible());
            QCOMPARE(gGamePlay->Game_Status(), 1);
            QCOMPARE(SessionWins(), 0);
            return;
        }
        QVERIFY(!frmFinish::Current());
        QCOMPARE(SessionWins(), 1);
        QCOMPARE(gGamePlay->Game_Status(), key == "New" || key == "Restart" ? 1 : 0);
    }

    void outsideCommandsOpenOverTheDialog() {
        Win(60);
        frmFinish* d = frmFinish::Current();
        QAction* stat = nullptr;
        for (QAction* a : d->Toolbar1->actions())
            if (a->objectName() == "GameStat") stat = a;
        QVERIFY(stat);
        QCOMPARE(stat->isEnabled(), mAction::IsAvailable("GameStat"));
        delete d;

        int opened = 0;
        mAction::SetHandler("GameStat", [&] { ++opened; });
        gGamePlay->Restart();
        p_->form->FinishAnimation();
        p_->form->GameWon();
        p_->form->FinishAnimation();
        d = frmFinish::Current();
        QVERIFY(d);
        ClickButton(d, "GameStat");
        mAction::SetHandler("GameStat", nullptr);
        QCOMPARE(opened, 1);
        QVERIFY(d->isVisible()); // still waits to be closed
        QCOMPARE(gGamePlay->Game_Status(), 1);
    }
};

ORVANE_TEST_MAIN(TestFinishDialog)
#include "tst_finishdialog.moc"
