// The Background dialog left open in this copy while another copy of the program stores a
// background of its own: OK writes only what the player changed in this dialog.
#include "OtherCopy.h"
#include "RunningProgram.h"
#include "TestFiles.h"
#include "cData.h"
#include "frmBackGround.h"
#include "mCustomize.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class TestBackgroundCopy : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;

private slots:
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() { p_.reset(); }

    void okWritesOnlyWhatThePlayerChanged() {
        mCustomize::SetBackIndex(1); // colours: tiling is no choice there
        mCustomize::SetColorIndex(2);
        mCustomize::SetEnableTile(0);
        gData->CreateDefaultSchemeFile();
        const QString scheme = mCustomize::GetSchemeFile();
        QVERIFY(QFileInfo::exists(scheme));
        frmBackGround d;
        d.show();

        orvane::test::OtherCopy other;
        QCOMPARE(other.Run("set BackGround ColorIndex 6"), QString("ok"));
        // The other copy's own scheme, written as its dialog writes one.
        const QByteArray theirs = cData::SchemeFileBytes(1, 2, 3, 4, 5, 6);
        orvane::test::WriteFile(scheme, theirs);

        d.SSTab1->setCurrentIndex(2); // pictures, tiled: the one change made here
        QTest::mouseClick(d.chkTile, Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(mCustomize::GetBackIndex(), qint16(2));
        QCOMPARE(mCustomize::GetEnableTile(), qint16(1));
        QCOMPARE(mCustomize::GetColorIndex(), qint16(6));
        QCOMPARE(orvane::test::ReadFile(scheme), theirs);
    }
};

ORVANE_TEST_MAIN_WITH_OTHER_COPY(TestBackgroundCopy)
#include "tst_backgroundcopy.moc"
