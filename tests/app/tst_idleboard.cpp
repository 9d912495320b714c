#include "RegistryHive.h"
#include "RunningProgram.h"
#include "TestMain.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace {

// Counts the timer events of every object of the program while it runs.
class TimerEvents : public QObject {
public:
    TimerEvents() { qApp->installEventFilter(this); }
    ~TimerEvents() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer) ++count;
        return false;
    }
};

// The program's own loop, run as the program runs it, for `ms`.
void RunLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// The menus and the status texts follow what the program does through its own event loop, and
// a board nobody touches is woken by nothing but the game's clock.
class TestIdleBoard : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;

    QString Status(const char* item) { return p_->form->StatusItem(item)->text(); }
    bool Enabled(const char* item) { return p_->form->Menu1.Action(item)->isEnabled(); }

private slots:
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() { p_.reset(); }

    void menusAndStatusFollowEachPieceOfWork() {
        QCoreApplication::processEvents();
        QVERIFY(!Enabled("mGame(1)")); // Undo
        QCOMPARE(Status("mMoves"), QString());

        QVERIFY(p_->Deal(5));
        QCoreApplication::processEvents();    // one pass, far less than any timer's interval
        const int dealt = gGamePlay->Moves(); // autoplay may have sent cards home already
        QCOMPARE(Status("mMoves"), QString("Moves:%1").arg(dealt));
        QCOMPARE(Status("mTime"), "Time:0:00:00");
        QCOMPARE(Status("mCardsLeft"), QString("Left:%1").arg(gGamePlay->CardsLeft()));

        p_->MoveOne();
        QCoreApplication::processEvents();
        QCOMPARE(Status("mMoves"), QString("Moves:%1").arg(dealt + 1));
        QVERIFY(Enabled("mGame(1)"));

        // Another running copy switches autoplay off: the check mark follows once the loop has
        // seen the store change.
        QAction* autoPlay = p_->form->Menu1.Action("mGame(4)");
        QVERIFY(autoPlay->isChecked());
        {
            RegistryHive other(RegistryHive::DefaultFile());
            QCOMPARE(other.Write("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options",
                                 "AutoPlay", RegistryHive::Value::Number(0)),
                     RegistryHive::WriteResult::Ok);
        }
        RunLoop(20);
        QVERIFY(!autoPlay->isChecked());
    }

    void anIdleBoardIsWokenOnlyByTheClock() {
        RunLoop(50); // what the start left posted is done
        {
            TimerEvents timers;
            RunLoop(1200);
            QCOMPARE(timers.count, 1); // the loop's own end
        }
        QVERIFY(p_->Deal(5));
        RunLoop(50);
        {
            TimerEvents timers;
            const int before = gGamePlay->Time();
            RunLoop(1200);
            // Each of the clock's seconds, if one came, and the loop's end.
            QCOMPARE(timers.count, gGamePlay->Time() - before + 1);
        }
        // The clock's tick is shown by the pass it runs in.
        p_->form->ClockTick();
        QCoreApplication::processEvents();
        QCOMPARE(Status("mTime"),
                 QString("Time:0:00:%1").arg(gGamePlay->Time(), 2, 10, QChar('0')));
    }
};

ORVANE_TEST_MAIN(TestIdleBoard)
#include "tst_idleboard.moc"
