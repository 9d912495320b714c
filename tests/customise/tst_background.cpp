#include "CustomiseBoard.h"
#include "CustomiseHooks.h"
#include "ScriptedPrompter.h"
#include "cFunc.h"
#include "frmBackGround.h"
#include "mAction.h"
#include "mCustomize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {

void Click(QListWidget* lv, QListWidgetItem* row) {
    QVERIFY(row);
    lv->scrollToItem(row);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(row).center());
}

QListWidgetItem* Row(QListWidget* lv, const QString& text) {
    const auto found = lv->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList Texts(QListWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->count(); ++i) out << lv->item(i)->text();
    return out;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* kDefaultScheme = "Default Color Scheme";

} // namespace

// The background dialog: a working copy stored by Apply and OK; scheme files act at once.
class TestBackground : public QObject {
    Q_OBJECT
    std::unique_ptr<CustomiseBoard> p_;

private slots:
    void init() { p_ = std::make_unique<CustomiseBoard>(); }
    void cleanup() { p_.reset(); }

    void wiredToItsCommand() {
        CustomiseHooks::Install({});
        QVERIFY(mAction::IsAvailable("Background"));
    }

    void opensOnTheStoredKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("tile");
        QTest::newRow("textures") << 0 << false;
        QTest::newRow("schemes") << 3 << false;
        QTest::newRow("own pictures") << 4 << true;
        QTest::newRow("folders") << 5 << true;
    }
    void opensOnTheStoredKind() {
        QFETCH(int, kind);
        QFETCH(bool, tile);
        mCustomize::SetBackIndex(qint16(kind));
        const QString sound = p_->GiveSound("Background");
        frmBackGround d;
        d.show();
        QCOMPARE(p_->sounds.Played(), QStringList{sound});
        QCOMPARE(d.SSTab1->currentIndex(), kind);
        QCOMPARE(d.chkTile->isEnabled(), tile);
        QVERIFY(!d.cmdApply->isEnabled());
    }

    void anotherTabIsStoredByApplyOnly() {
        mCustomize::SetBackIndex(1);
        frmBackGround d;
        d.show();
        d.SSTab1->setCurrentIndex(0);
        QVERIFY(d.cmdApply->isEnabled());
        d.SSTab1->setCurrentIndex(1); // coming back keeps Apply enabled
        QVERIFY(d.cmdApply->isEnabled());
        d.SSTab1->setCurrentIndex(2);
        QCOMPARE(mCustomize::GetBackIndex(), qint16(1));
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QCOMPARE(mCustomize::GetBackIndex(), qint16(2));
        QVERIFY(!d.cmdApply->isEnabled());
        QVERIFY(d.isVisible());
    }

    void cancelStoresNothing() {
        mCustomize::SetColorIndex(2);
        mCustomize::SetWPTimerValue(4);
        frmBackGround d;
        d.show();
        QCOMPARE(d.imcTimer->currentText(), QString("Game"));
        Click(d.lvColor, d.lvColor->item(4));
        QCOMPARE(d.ColorIndex, qint16(5));
        d.imcTimer->setCurrentIndex(3);
        emit d.imcTimer->activated(3);
        QCOMPARE(d.WPTimerValue, qint16(3)); // "1 Minute"
        QVERIFY(d.cmdApply->isEnabled());
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        QCOMPARE(mCustomize::GetColorIndex(), qint16(2));
        QCOMPARE(mCustomize::GetWPTimerValue(), qint16(4));
    }

    void okStoresTheWorkingCopy() {
        frmBackGround d;
        d.show();
        Click(d.lvColor, d.lvColor->item(4));
        d.imcTimer->setCurrentIndex(3);
        emit d.imcTimer->activated(3);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(mCustomize::GetColorIndex(), qint16(5));
        QCOMPARE(mCustomize::GetWPTimerValue(), qint16(3));
        QCOMPARE(mCustomize::GetBackIndex(), qint16(d.SSTab1->currentIndex()));
    }

    void slidersRewriteTheChosenSchemeOnApply() {
        mCustomize::SetBackIndex(3);
        frmBackGround d;
        d.show();
        QCOMPARE(d.lvScheme->currentItem()->text(), QString(kDefaultScheme));
        QCOMPARE(d.lbTopG->text(), QString("Green (128)"));
        d.Slider[0]->setValue(200);
        QCOMPARE(d.lbTopR->text(), QString("Red (200)"));
        QVERIFY(d.cmdApply->isEnabled());
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QCOMPARE(Bytes(gData->DefaultSchemeFile()), cData::SchemeFileBytes(200, 128, 0, 128, 0, 0));
        QCOMPARE(mCustomize::SchemeColors().TopR, qint16(200)); // the board shows it
    }

    void saveAsAsksAgainAndNeverLeavesTheFolder() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetBackIndex(3); // the schemes' tab shows
        frmBackGround d;
        d.show();
        d.Slider[5]->setValue(77);
        // A slash is refused with the message and the name asked again; ".." is a name like any
        // other and makes a file inside the scheme folder.
        prompter.QueueInput(QString("../../evil"));
        prompter.QueueInput(QString(".."));
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        QCOMPARE(prompter.Texts(),
                 (QStringList{"Please Enter a Name",
                              "Name should not contain these characters : /\\:*?\"<>|",
                              "Please Enter a Name"}));
        QCOMPARE(prompter.Log()[0].caption, QString("Color Schemes"));
        const QStringList files = QDir(gData->SchemeFolder()).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        QVERIFY(!QFile::exists(gData->SchemeFolder() + "/../../evil"));
        QVERIFY(Texts(d.lvScheme).contains(".."));
        QCOMPARE(d.lvScheme->currentItem()->text(), QString(".."));
        QCOMPARE(d.Slider[5]->value(), 77); // read back from the new file
    }

    void overwriteAnsweredNoWritesNothing() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetBackIndex(3); // the schemes' tab shows
        frmBackGround d;
        d.show();
        const QByteArray before = Bytes(gData->DefaultSchemeFile());
        QVERIFY(!before.isEmpty());
        d.Slider[0]->setValue(9);
        prompter.QueueInput(QString(kDefaultScheme));
        prompter.QueueYesNo(false);
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        QCOMPARE(prompter.Texts().last(),
                 QString("A scheme already exists with the name \"Default Color Scheme\". Do you "
                         "want to overwrite ?"));
        QCOMPARE(Bytes(gData->DefaultSchemeFile()), before);
    }

    void aSavedSchemeOutlivesCancelAndCanBeDeleted() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetBackIndex(3); // the schemes' tab shows
        const QString path = gData->SchemeFolder() + "/Dusk";
        {
            frmBackGround d;
            d.show();
            prompter.QueueInput(QString("Dusk"));
            QTest::mouseClick(d.cmdSave, Qt::LeftButton);
            QCOMPARE(d.lvScheme->currentItem()->text(), QString("Dusk"));
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        }
        QVERIFY(QFile::exists(path));

        frmBackGround d;
        d.show();
        Click(d.lvScheme, Row(d.lvScheme, kDefaultScheme));
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QCOMPARE(prompter.Texts().last(), QString("Default Scheme cannot be deleted."));
        QVERIFY(QFile::exists(gData->DefaultSchemeFile()));

        Click(d.lvScheme, Row(d.lvScheme, "Dusk"));
        QCOMPARE(d.SchemeFile, path); // the file's own path, not its upper-case key
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(Texts(d.lvScheme), QStringList{kDefaultScheme});
        QCOMPARE(d.lvScheme->currentItem()->text(), QString(kDefaultScheme));
    }

    void theDefaultPictureStays() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetBackIndex(4);
        frmBackGround d;
        d.show();
        QCOMPARE(d.lvCustImg->count(), 1);
        QCOMPARE(d.lvCustImg->currentItem()->text(), gData->DefaultCustImageFile());
        QTest::mouseClick(d.cmdRemovePic, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{"Default Picture cannot be deleted."});
        QCOMPARE(d.lvCustImg->count(), 1);
    }

    void addedPictureIsListedAtOnce() {
        mCustomize::SetBackIndex(4);
        const QString picture = p_->home.Root() + "/Own.bmp";
        QImage(8, 8, QImage::Format_RGB32).save(picture, "BMP");
        CommonDialog::SetScript([picture](const CommonDialog&, bool) { return picture; });
        {
            frmBackGround d;
            d.show();
            QTest::mouseClick(d.cmdAddPic, Qt::LeftButton);
            CommonDialog::SetScript(nullptr);
            QCOMPARE(d.lvCustImg->currentItem()->text(), picture);
            QVERIFY(!d.cmdApply->isEnabled());
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        }
        QVERIFY(gFunc->IsExists(0, picture));
        QCOMPARE(mCustomize::GetCustImageInitDir(), p_->home.Root());
    }
};

ORVANE_TEST_MAIN(TestBackground)
#include "tst_background.moc"
