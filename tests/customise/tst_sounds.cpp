/*
 * Drives the sounds dialog, whose tree has a "Sound Schemes" root over groups of events. Choosing
 * an event shows its stored file, or its default file from the program folder. Remove, Play, Apply
 * and Browse are then enabled to match. Browse fills the text box from the scripted common dialog,
 * and only Apply writes the path under "Sounds" in the registry. Each test writes a small wave
 * file into the board's home folder in init(). cleanup() clears the dialog script so it cannot
 * answer dialogs in another test.
 */
#include "CustomiseBoard.h"
#include "CustomiseHooks.h"
#include "frmSounds.h"
#include "mAction.h"
#include "mRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QTreeWidgetItem* Node(QTreeWidget* tv, const QString& text) {
    // Searches the whole tree for an exact caption and returns the first match, or null when the
    // caption is absent.
    const auto found = tv->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The player clicks the node, opening its group first as a player would.
void Click(QTreeWidget* tv, const QString& text) {
    QTreeWidgetItem* node = Node(tv, text);
    QVERIFY(node);
    // Collapsed parents hide a node and leave it with an empty rectangle, so every ancestor is
    // opened before the click.
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    tv->scrollToItem(node);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(node).center());
    QCOMPARE(tv->currentItem(), node);
}

QString Stored(const QString& tag) {
    return mRegistry::GetString("Sounds", tag, "<none>");
}

struct Buttons {
    // Expected enabled states of the four buttons that depend on the selection. Close must be
    // enabled in every state.
    bool remove, play, apply, browse;
};

void Expect(const frmSounds& d, Buttons b) {
    QCOMPARE(d.cmdRemove->isEnabled(), b.remove);
    QCOMPARE(d.cmdPlay->isEnabled(), b.play);
    QCOMPARE(d.cmdApply->isEnabled(), b.apply);
    QCOMPARE(d.cmdBrowse->isEnabled(), b.browse);
    QVERIFY(d.cmdClose->isEnabled());
}

} // namespace

// The sounds dialog: each change goes to the event's setting at once.
class TestSounds : public QObject {
    Q_OBJECT
    std::unique_ptr<CustomiseBoard> p_;
    QString wave_; // a wave file of the player's own

    // The file dialog answers with `path` ("" cancels).
    static void Answer(const QString& path) {
        CommonDialog::SetScript([path](const CommonDialog& d, bool save) {
            // Only an open dialog with the sound-file filter gets the path. Any other dialog gets
            // an empty string, which acts as a cancel.
            return (!save && d.Filter() == "Sound Files (*.wav)|*.wav") ? path : QString();
        });
    }

private slots:
    void init() {
        p_ = std::make_unique<CustomiseBoard>();
        wave_ = p_->home.Root() + "/Fanfare.wav";
        QFile f(wave_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A few bytes are enough to make the file exist for Browse and Apply.
        f.write("RIFF");
    }
    void cleanup() {
        CommonDialog::SetScript(nullptr);
        p_.reset();
    }

    void wiredToItsCommand() {
        CustomiseHooks::Install({});
        QVERIFY(mAction::IsAvailable("Sounds"));
    }

    void opensOnTheClosedGroups() {
        const QString sound = p_->GiveSound("Sounds");
        frmSounds d;
        d.show();
        QCOMPARE(p_->sounds.Played(), QStringList{sound});
        QCOMPARE(d.tvSound->topLevelItemCount(), 1);
        QTreeWidgetItem* root = d.tvSound->topLevelItem(0);
        QCOMPARE(root->text(0), QString("Sound Schemes"));
        QVERIFY(root->isExpanded());
        QStringList groups;
        int events = 0;
        for (int i = 0; i < root->childCount(); ++i) {
            groups << root->child(i)->text(0);
            QVERIFY(!root->child(i)->isExpanded());
            events += root->child(i)->childCount();
        }
        QCOMPARE(groups, (QStringList{"Game", "Favorites", "Pending List", "Statistics",
                                      "Customize", "Tools", "Help"}));
        // The seven groups hold 30 events between them.
        QCOMPARE(events, 30);
        // The registry tag of an event can differ from its caption: "Hot Games" is stored under
        // "Hot".
        QCOMPARE(frmSounds::Tag(Node(d.tvSound, "Hot Games")), QString("Hot"));
        QVERIFY(d.Text1->text().isEmpty());
        QVERIFY(d.Text1->isReadOnly());
        Expect(d, {false, false, false, true});
    }

    void choosingShowsTheEventsFile_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("file"); // the default file in the program folder
        // Nothing stored: "Start" has its default file in the program folder, "Add to
        // Favorites" has none.
        QTest::newRow("default file") << "Start"
                                      << "Start.wav";
        QTest::newRow("no sound") << "Add to Favorites" << QString();
    }
    void choosingShowsTheEventsFile() {
        QFETCH(QString, node);
        QFETCH(QString, file);
        const QString path = file.isEmpty() ? QString() : gSound->GetDefault(file);
        frmSounds d;
        d.show();
        Click(d.tvSound, node);
        QCOMPARE(d.Text1->text(), path);
        const bool has = !path.isEmpty();
        // Remove and Play need a file to act on, while Apply stays off until Browse picks a new
        // file.
        Expect(d, {has, has, false, true});
        // A group empties the box and leaves nothing to do but close.
        Click(d.tvSound, "Favorites");
        QVERIFY(d.Text1->text().isEmpty());
        Expect(d, {false, false, false, false});
    }

    void removeSilencesAnEventWithADefault() {
        frmSounds d;
        d.show();
        Click(d.tvSound, "Win");
        QVERIFY(!d.Text1->text().isEmpty());
        QTest::mouseClick(d.cmdRemove, Qt::LeftButton);
        // Remove stores an empty string under the tag, so the default file is no longer used for
        // the event.
        QCOMPARE(Stored("Win"), QString(""));
        QCOMPARE(gSound->GetSound("Win"), QString());
        QVERIFY(d.Text1->text().isEmpty());
        Expect(d, {false, false, false, true});
    }

    void browseThenApplyStoresThePath() {
        frmSounds d;
        d.show();
        Click(d.tvSound, "Undo");
        Answer(wave_);
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        QCOMPARE(d.Text1->text(), wave_);
        QVERIFY(d.cmdApply->isEnabled());
        QCOMPARE(Stored("Undo"), QString("<none>")); // nothing before Apply

        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QCOMPARE(Stored("Undo"), wave_);
        QVERIFY(!d.cmdApply->isEnabled());

        // Play lets the player hear what is shown.
        p_->sounds.Clear();
        QTest::mouseClick(d.cmdPlay, Qt::LeftButton);
        QCOMPARE(p_->sounds.Played(), QStringList{wave_});
    }

    void browseThatChoosesNoFileChangesNothing_data() {
        QTest::addColumn<QString>("name"); // in the home folder; "" cancels
        QTest::newRow("cancelled") << QString();
        QTest::newRow("no such file") << "Gone.wav";
    }
    void browseThatChoosesNoFileChangesNothing() {
        QFETCH(QString, name);
        // A name in the home folder that was never written stands for a chosen file that does not
        // exist.
        const QString answer = name.isEmpty() ? QString() : p_->home.Root() + "/" + name;
        frmSounds d;
        d.show();
        Click(d.tvSound, "Start");
        const QString shown = d.Text1->text();
        Answer(answer);
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        QCOMPARE(d.Text1->text(), shown);
        QVERIFY(!d.cmdApply->isEnabled());
    }

    void applyStoresNoFileThatWentAway() {
        frmSounds d;
        d.show();
        Click(d.tvSound, "Redo");
        Answer(wave_);
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        // The file is deleted between Browse and Apply, so Apply finds no file to store and writes
        // nothing.
        QVERIFY(QFile::remove(wave_));
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QCOMPARE(Stored("Redo"), QString("<none>"));
        QVERIFY(!d.cmdApply->isEnabled());
    }
};

ORVANE_TEST_MAIN(TestSounds)
#include "tst_sounds.moc"
