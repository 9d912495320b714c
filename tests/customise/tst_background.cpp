/*
 * Tests the background dialog, whose tab index 0 to 5 matches the stored BackIndex kind: textures,
 * colours, pictures, schemes, own pictures and folder files. Choices go into a working copy (the
 * tab, ColorIndex, WPTimerValue, the chosen row) that Apply and OK store through mCustomize and
 * that Cancel drops. Saving or deleting a scheme file acts on disk at once. The helpers click rows
 * by their on-screen rectangle, find rows by exact text, and read list texts and file bytes.
 * StoredAsShown turns each kind's stored setting into the text its list shows, so a keyboard
 * choice can be compared with what OK stored. Prompts are scripted with ScriptedPrompter and file
 * dialogs with CommonDialog::SetScript, each slot on a fresh CustomiseBoard.
 */
#include "CustomiseBoard.h"
#include "CustomiseHooks.h"
#include "PictureProvider.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "cFunc.h"
#include "frmBackGround.h"
#include "mAction.h"
#include "mCustomize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The row is scrolled into view first, because a click at the centre of an off-screen row's
// rectangle would miss it; a null row fails the test before anything is clicked.
void Click(QListWidget* lv, QListWidgetItem* row) {
    QVERIFY(row);
    lv->scrollToItem(row);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(row).center());
}

// Returns the first exact match or null, and Click fails the test on null.
QListWidgetItem* Row(QListWidget* lv, const QString& text) {
    const auto found = lv->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList Texts(QListWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->count(); ++i) out << lv->item(i)->text();
    return out;
}

// A file that can't be opened reads as empty bytes, so a missing file never compares equal to real
// content.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The scheme the dialog lists and selects by default and refuses to delete.
const char* kDefaultScheme = "Default Color Scheme";

// An 8x8 BMP is enough for the dialog to list the file as a picture; a failed save fails the test.
void WritePicture(const QString& path) {
    QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(path, "BMP"));
}

// What the stored setting of a kind names, in the words its list shows the row.
QString StoredAsShown(int kind) {
    // Textures compare by their index number, which the texture tree keeps under UserRole. Colours
    // and pictures compare by the name gPictures gives the index. Schemes and folder files compare
    // by the file name alone, and own pictures by the full path the list shows.
    switch (kind) {
    case 0:
        return QString::number(mCustomize::GetTextureIndex());
    case 1:
        return gPictures->GetColorName(mCustomize::GetColorIndex());
    case 2:
        return gPictures->GetImageName(mCustomize::GetImageIndex());
    case 3:
        return QFileInfo(mCustomize::GetSchemeFile()).fileName();
    case 4:
        return mCustomize::GetCustImageFile();
    default:
        return QFileInfo(mCustomize::GetImageFolderFile()).fileName();
    }
}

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
        // The stored kind picks the tab the dialog opens on. Of these rows, Tile is enabled only
        // on kinds 4 and 5.
        mCustomize::SetBackIndex(qint16(kind));
        const QString sound = p_->GiveSound("Background");
        frmBackGround d;
        d.show();
        QCOMPARE(p_->sounds.Played(), QStringList{sound});
        QCOMPARE(d.SSTab1->currentIndex(), kind);
        QCOMPARE(d.chkTile->isEnabled(), tile);
        // Opening alone changes nothing, so Apply starts disabled.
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
        // Switching tabs changes only the working copy; the stored kind stays 1 until Apply.
        QCOMPARE(mCustomize::GetBackIndex(), qint16(1));
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        // Apply stores the tab now shown, 2, and disables itself again; the dialog stays open.
        QCOMPARE(mCustomize::GetBackIndex(), qint16(2));
        QVERIFY(!d.cmdApply->isEnabled());
        QVERIFY(d.isVisible());
    }

    void cancelStoresNothing() {
        mCustomize::SetColorIndex(2);
        mCustomize::SetWPTimerValue(4);
        frmBackGround d;
        d.show();
        // The stored timer value 4 shows as "Game".
        QCOMPARE(d.imcTimer->currentText(), QString("Game"));
        Click(d.lvColor, d.lvColor->item(4));
        // Row 4 gives ColorIndex 5, so the working index is one more than the row.
        QCOMPARE(d.ColorIndex, qint16(5));
        d.imcTimer->setCurrentIndex(3);
        // setCurrentIndex emits no activated signal, so the test emits it by hand, as a user's
        // pick would, for the dialog to take the new timer value.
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
        // OK stores the shown tab as the kind too, here whichever kind the board opened on.
        QCOMPARE(mCustomize::GetBackIndex(), qint16(d.SSTab1->currentIndex()));
    }

    void slidersRewriteTheChosenSchemeOnApply() {
        mCustomize::SetBackIndex(3);
        frmBackGround d;
        d.show();
        QCOMPARE(d.lvScheme->currentItem()->text(), QString(kDefaultScheme));
        // The default scheme opens with green 128, and the labels read their slider's value.
        QCOMPARE(d.lbTopG->text(), QString("Green (128)"));
        // Slider[0] is top red, and its label follows at once.
        d.Slider[0]->setValue(200);
        QCOMPARE(d.lbTopR->text(), QString("Red (200)"));
        QVERIFY(d.cmdApply->isEnabled());
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        // Apply rewrites the chosen scheme file, here the default one, from all six sliders in
        // SchemeFileBytes order: 200, 128, 0, 128, 0, 0.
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
        // Each name is asked with the same prompt; only the slashed name draws the refusal, so
        // there are three texts for two inputs.
        QCOMPARE(prompter.Texts(),
                 (QStringList{"Please Enter a Name",
                              "Name should not contain these characters : /\\:*?\"<>|",
                              "Please Enter a Name"}));
        QCOMPARE(prompter.Log()[0].caption, QString("Color Schemes"));
        const QStringList files = QDir(gData->SchemeFolder()).entryList(QDir::Files);
        // Only the default scheme and the new "..", both inside the scheme folder.
        QCOMPARE(files.size(), 2);
        QVERIFY(!QFile::exists(gData->SchemeFolder() + "/../../evil"));
        QVERIFY(Texts(d.lvScheme).contains(".."));
        QCOMPARE(d.lvScheme->currentItem()->text(), QString(".."));
        // After saving, the new file is selected, and its values are loaded into the sliders.
        QCOMPARE(d.Slider[5]->value(), 77); // read back from the new file
    }

    // A scheme named with a leading "." is listed as it was typed, not hidden.
    void aSchemeNamedWithALeadingDotIsListed() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetBackIndex(3); // the schemes' tab shows
        frmBackGround d;
        d.show();
        d.Slider[2]->setValue(55);
        prompter.QueueInput(QString(".Dark"));
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        QVERIFY(Texts(d.lvScheme).contains(".Dark"));
        QCOMPARE(d.lvScheme->currentItem()->text(), QString(".Dark"));
        QCOMPARE(d.Slider[2]->value(), 55);
        // A second dialog, built from what is on disk, lists the name as well, so the listing
        // doesn't depend on the first dialog's own list.
        frmBackGround again;
        QVERIFY(Texts(again.lvScheme).contains(".Dark"));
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
        // Answering No to the overwrite question must leave the file as it was.
        prompter.QueueYesNo(false);
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        QCOMPARE(prompter.Texts().last(),
                 QString("A scheme already exists with the name \"Default Color Scheme\". Do you "
                         "want to overwrite ?"));
        // The default file keeps its bytes, though Slider[0] was set to 9.
        QCOMPARE(Bytes(gData->DefaultSchemeFile()), before);
    }

    void aSavedSchemeOutlivesCancelAndCanBeDeleted() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetBackIndex(3); // the schemes' tab shows
        // Save writes the scheme under the typed name, with no extension.
        const QString path = gData->SchemeFolder() + "/Dusk";
        {
            frmBackGround d;
            d.show();
            prompter.QueueInput(QString("Dusk"));
            QTest::mouseClick(d.cmdSave, Qt::LeftButton);
            QCOMPARE(d.lvScheme->currentItem()->text(), QString("Dusk"));
            // The inner scope closes this dialog with Cancel, and the saved file must still exist
            // after it.
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        }
        QVERIFY(QFile::exists(path));

        frmBackGround d;
        d.show();
        Click(d.lvScheme, Row(d.lvScheme, kDefaultScheme));
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        // Deleting the default scheme is refused with this message, and its file stays.
        QCOMPARE(prompter.Texts().last(), QString("Default Scheme cannot be deleted."));
        QVERIFY(QFile::exists(gData->DefaultSchemeFile()));

        Click(d.lvScheme, Row(d.lvScheme, "Dusk"));
        QCOMPARE(d.SchemeFile, path); // the file's own path, not its upper-case key
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        // After the delete, only the default scheme is left, and it is selected again.
        QCOMPARE(Texts(d.lvScheme), QStringList{kDefaultScheme});
        QCOMPARE(d.lvScheme->currentItem()->text(), QString(kDefaultScheme));
    }

    void theDefaultPictureStays() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetBackIndex(4);
        frmBackGround d;
        d.show();
        // A fresh board lists only the default picture, and Remove refuses it with one message.
        QCOMPARE(d.lvCustImg->count(), 1);
        QCOMPARE(d.lvCustImg->currentItem()->text(), gData->DefaultCustImageFile());
        QTest::mouseClick(d.cmdRemovePic, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{"Default Picture cannot be deleted."});
        QCOMPARE(d.lvCustImg->count(), 1);
    }

    // The arrow keys choose as a click does: what the list highlights is what OK stores.
    void keyboardChoiceIsStored_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("first"); // the row clicked before the keys
        QTest::addColumn<int>("downs");
        // On the texture tree, first and downs count leaves of the first group, not top-level
        // rows.
        QTest::newRow("textures") << 0 << "tvTex" << 0 << 1;
        QTest::newRow("colours") << 1 << "lvColor" << 1 << 3;
        QTest::newRow("pictures") << 2 << "lvLarge" << 0 << 2;
        QTest::newRow("schemes") << 3 << "lvScheme" << 0 << 1;
        QTest::newRow("own pictures") << 4 << "lvCustImg" << 0 << 2;
        QTest::newRow("folder files") << 5 << "File1" << 0 << 2;
    }
    void keyboardChoiceIsStored() {
        QFETCH(int, kind);
        QFETCH(QString, list);
        QFETCH(int, first);
        QFETCH(int, downs);
        // Enough rows to move through in every list.
        QFile scheme(gData->SchemeFolder() + "/Dusk");
        QVERIFY(scheme.open(QIODevice::WriteOnly));
        scheme.write(cData::SchemeFileBytes(1, 2, 3, 4, 5, 6));
        scheme.close();
        const QString folder = p_->home.Root() + "/pics";
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) WritePicture(folder + "/" + name);
        // Two pictures in list 0 give the own-pictures list three rows with the default; pointing
        // the folder file at a.bmp makes the folder page list the three BMPs.
        gFunc->AddtoLIST(0, folder + "/a.bmp");
        gFunc->AddtoLIST(0, folder + "/b.bmp");
        mCustomize::SetImageFolderFile(folder + "/a.bmp");
        mCustomize::SetBackIndex(qint16(kind));

        frmBackGround d;
        d.show();
        QWidget* view = d.findChild<QWidget*>(list);
        QVERIFY(view);
        QString shown;
        if (auto* lv = qobject_cast<QListWidget*>(view)) {
            // There must be a row at first + downs for the keys to reach.
            QVERIFY(lv->count() > first + downs);
            Click(lv, lv->item(first));
            for (int i = 0; i < downs; ++i) QTest::keyClick(lv, Qt::Key_Down);
            QCOMPARE(lv->currentRow(), first + downs);
            shown = lv->currentItem()->text();
        } else {
            auto* tv = qobject_cast<QTreeWidget*>(view);
            QVERIFY(tv);
            // The texture leaves sit under the first child of the first top-level item.
            QTreeWidgetItem* group = tv->topLevelItem(0)->child(0);
            group->setExpanded(true);
            QVERIFY(group->childCount() > first + downs);
            QTreeWidgetItem* leaf = group->child(first);
            QTest::mouseClick(tv->viewport(), Qt::LeftButton, {},
                              tv->visualItemRect(leaf).center());
            for (int i = 0; i < downs; ++i) QTest::keyClick(tv, Qt::Key_Down);
            QCOMPARE(tv->currentItem(), group->child(first + downs));
            // The leaf's UserRole number is the texture index, written as StoredAsShown(0) writes
            // it.
            shown = QString::number(tv->currentItem()->data(0, Qt::UserRole).toInt());
        }
        // Moving by the keys alone enables Apply, as a click does.
        QVERIFY(d.cmdApply->isEnabled());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(StoredAsShown(kind), shown);
    }

    // The folder page marks the chosen folder, below the folders it lies in; opening a folder
    // from the list marks that one.
    void folderPageShowsTheChosenFolder() {
        // The path is cleaned so that it compares equal to what Dir1Path returns.
        const QString folder = QDir::cleanPath(p_->home.Root() + "/pics");
        QVERIFY(QDir().mkpath(folder + "/more"));
        WritePicture(folder + "/a.bmp");
        WritePicture(folder + "/more/b.bmp");
        mCustomize::SetImageFolderFile(folder + "/a.bmp");
        mCustomize::SetBackIndex(5);
        frmBackGround d;
        d.show();
        QTreeWidgetItem* chosen = d.Dir1->currentItem();
        QVERIFY(chosen);
        QCOMPARE(chosen->text(0), QString("pics"));
        QVERIFY(chosen->isSelected());
        QCOMPARE(d.Dir1Path(), folder);
        QVERIFY(chosen->parent()); // the folders above it are listed too
        QCOMPARE(chosen->parent()->text(0), QFileInfo(folder).dir().dirName());
        // Only "more" is a folder inside pics; a.bmp shows in the file list instead.
        QCOMPARE(chosen->childCount(), 1);
        QCOMPARE(Texts(d.File1), QStringList{"a.bmp"});

        QTreeWidgetItem* more = chosen->child(0);
        QCOMPARE(more->text(0), QString("more"));
        // Return is the one key into a folder: it opens it, and the dialog stays open with
        // the choice still to make.
        d.Dir1->setFocus();
        // Down from the chosen folder moves to its first child, "more".
        QTest::keyClick(d.Dir1, Qt::Key_Down);
        QCOMPARE(d.Dir1->currentItem(), more);
        QTest::keyClick(d.Dir1, Qt::Key_Return);
        QVERIFY(d.isVisible());
        // Result 0 means the dialog was neither accepted nor rejected, and the stored folder file
        // is still a.bmp.
        QCOMPARE(d.result(), 0);
        QCOMPARE(mCustomize::GetImageFolderFile(), folder + "/a.bmp");
        QCOMPARE(d.Dir1Path(), folder + "/more");
        QCOMPARE(d.Dir1->currentItem()->text(0), QString("more"));
        QCOMPARE(d.Dir1->currentItem()->parent()->text(0), QString("pics"));
        // The file list now shows the opened folder's pictures only.
        QCOMPARE(Texts(d.File1), QStringList{"b.bmp"});
    }

    // A folder opened in the shown dialog that holds a long folder name: the folder list grows
    // and the dialog with it, as far as the screen has room, and the rest scrolls in the list;
    // the list is never pushed under the file list or out of its frame.
    void folderPageGrowsWithAFolderOpenedInIt() {
        const QString folder = QDir::cleanPath(p_->home.Root() + "/pics");
        // A 242-character name made by repeating a phrase.
        const QString name = QString("Very long folder name ").repeated(11).left(242);
        QVERIFY(QDir().mkpath(folder + "/games/" + name));
        WritePicture(folder + "/a.bmp");
        mCustomize::SetImageFolderFile(folder + "/a.bmp");
        mCustomize::SetBackIndex(5);
        frmBackGround d;
        d.show();
        // Waiting for the window to be exposed makes the width measured below the real one.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const int before = d.width();
        QTreeWidgetItem* games = d.Dir1->currentItem()->child(0);
        QVERIFY(games);
        QCOMPARE(games->text(0), QString("games"));
        d.Dir1->setFocus();
        d.Dir1->setCurrentItem(games);
        QTest::keyClick(d.Dir1, Qt::Key_Return);
        QCOMPARE(d.Dir1Path(), folder + "/games");
        // Layout requests are posted, so they are sent now to let the dialog resize before it is
        // measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(d.width() > before, qPrintable(QString::number(d.width())));
        const QRect room = d.screen()->availableGeometry();
        // The dialog may grow only within the screen's available width.
        QVERIFY(d.width() <= room.width());
        QWidget* frame = d.Dir1->parentWidget();
        QVERIFY2(!d.Dir1->geometry().intersects(d.File1->geometry()),
                 qPrintable(QStringLiteral("%1 %2").arg(d.Dir1->width()).arg(d.File1->x())));
        QVERIFY(frame->rect().contains(d.Dir1->geometry()));
        QVERIFY(frame->rect().contains(d.File1->geometry()));
        // Both lists stay inside their frame, and the frame stays inside its parent, however long
        // the name.
        QVERIFY(frame->parentWidget()->rect().contains(frame->geometry()));
    }

    // Only folders are listed as folders: a link to a device, a named pipe and a link that
    // leads nowhere stand in the folder as well, and none of them can be opened as one.
    void folderPageListsOnlyFolders() {
        const QString folder = QDir::cleanPath(p_->home.Root() + "/pics");
        QVERIFY(QDir().mkpath(folder + "/more"));
        // A link to a folder opens as a folder, so it is listed like one.
        QVERIFY(QFile::link(folder + "/more", folder + "/linked"));
        WritePicture(folder + "/a.bmp");
        for (const char* odd : {"zero", "fifo", "dangling"})
            QVERIFY(orvane::test::PutOddThing(QLatin1String(odd), folder + "/" + odd));
        // A link to a device file is not a folder and must not be listed.
        QVERIFY(QFile::link("/dev/null", folder + "/null"));
        mCustomize::SetImageFolderFile(folder + "/a.bmp");
        mCustomize::SetBackIndex(5);
        frmBackGround d;
        d.show();
        QTreeWidgetItem* chosen = d.Dir1->currentItem();
        QVERIFY(chosen);
        QCOMPARE(chosen->text(0), QString("pics"));
        QStringList subs;
        for (int i = 0; i < chosen->childCount(); ++i) subs << chosen->child(i)->text(0);
        // Only the real folder and the link to it are listed, in name order.
        QCOMPARE(subs, (QStringList{"linked", "more"}));
    }

    // "Add" lists the pictures: the patterns reach the file dialog the way it splits them.
    // A picture larger than Qt decodes whole (a phone's JPEG, a PNG of that size) is shown on
    // the board and in the preview, decoded at the size they need; a picture that can't be
    // shown says so, in the preview and when it is applied, and the board gets the default
    // background.
    void aLargePictureIsShownOrTold_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a phone's JPEG") << "JPG" << true;
        QTest::newRow("a PNG of that size") << "PNG" << true;
        QTest::newRow("no picture at all") << "" << false;
    }
    void aLargePictureIsShownOrTold() {
        QFETCH(QString, format);
        QFETCH(bool, shown);
        // Just over what Qt decodes whole (four bytes a pixel), as wide as a phone's photo.
        const int width = 8000;
        // allocationLimit is in megabytes; shifting by 20 gives bytes, and dividing by 4 bytes a
        // pixel and by the width gives the rows that fit. With 256, that is 268435456 / 4 / 8000 =
        // 8388 rows, and the 8 more rows go just past the limit.
        const int height = int((qint64(QImageReader::allocationLimit()) << 20) / 4 / width) + 8;
        const QString path =
            p_->home.Root() + "/Photo." + (format.isEmpty() ? "jpg" : format.toLower());
        if (format.isEmpty()) {
            // With no format, text is written under a .jpg name, which no image reader decodes.
            orvane::test::WriteFile(path, "Not a picture at all, though it is named as one.\n");
        } else {
            QImage photo(width, height, QImage::Format_RGB32);
            photo.fill(QColor(230, 20, 20));
            QVERIFY(photo.save(path, qPrintable(format), 30));
        }
        // Adding the path to list 0 makes it a row on the own-pictures tab.
        gFunc->AddtoLIST(0, path);
        mCustomize::SetBackIndex(4);
        orvane::test::ScriptedPrompter prompter;
        frmBackGround d;
        d.show();
        QListWidgetItem* row = Row(d.lvCustImg, path);
        Click(d.lvCustImg, row);
        QCOMPARE(d.picCustImg->pixmap().isNull(), !shown);
        // The preview holds either a pixmap or the "can't be shown" text, never both.
        QCOMPARE(d.picCustImg->text().startsWith("This picture can't be shown: "), !shown);
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        // Apply stores the path even when the picture can't be read.
        QCOMPARE(mCustomize::GetCustImageFile(), path);
        const QStringList told = prompter.Texts();
        if (shown) {
            QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
            // The photo's colour fills the middle of the board.
            const QImage board = mCustomize::BoardPicture().toImage();
            // The fill's red of 230 showing above 180 in the board's middle proves that the photo,
            // not the default background, was drawn.
            QVERIFY(qRed(board.pixel(board.width() / 2, board.height() / 2)) > 180);
        } else {
            // One message tells the full native path, the reason, and that the default is shown.
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith("The picture " + QDir::toNativeSeparators(path) +
                                        " can't be shown: ") &&
                         told[0].endsWith("The default background is shown instead."),
                     qPrintable(told[0]));
            QVERIFY2(told[0].contains("it is no picture the program can read"),
                     qPrintable(told[0]));
        }
    }

    void addOffersPictures() {
        mCustomize::SetBackIndex(4);
        QStringList filters;
        CommonDialog::SetScript([&filters](const CommonDialog& dialog, bool) {
            // The script records the patterns the file dialog got and returns an empty string in
            // place of a chosen file.
            filters = dialog.QtFilters();
            return QString();
        });
        frmBackGround d;
        d.show();
        QTest::mouseClick(d.cmdAddPic, Qt::LeftButton);
        // The script is cleared before the comparison, so a failing check can't leave it set.
        CommonDialog::SetScript(nullptr);
        QCOMPARE(filters, QStringList{"Pictures (*.bmp *.jpg *.gif)"});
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
            // Adding a picture lists and selects it but doesn't enable Apply.
            QVERIFY(!d.cmdApply->isEnabled());
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        }
        // The picture stays in list 0 even though the dialog was cancelled.
        QVERIFY(gFunc->IsExists(0, picture));
        // The next Add starts in the folder of the picture just added.
        QCOMPARE(mCustomize::GetCustImageInitDir(), p_->home.Root());
    }
};

ORVANE_TEST_MAIN(TestBackground)
#include "tst_background.moc"
