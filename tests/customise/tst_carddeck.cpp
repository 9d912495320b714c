/*
 * Drives the card-deck dialog against a live customise board to check how it picks and applies a
 * card back. The dialog lists every back in a tree under "Card Decks", one group per entry of
 * gPictures->GetDeckGroups(). Clicking a deck node changes the dialog's choice and its preview
 * only. OK stores the index through mCustomize and repaints every face-down card on the board.
 * Cancel leaves both the stored index and the board alone. Each test builds a fresh board in
 * init() and drops it in cleanup(), so stored settings start over for every test.
 */
#include "CustomiseBoard.h"
#include "PictureProvider.h"
#include "TvxCard.h"
#include "cGamePlay.h"
#include "frmCardDeck.h"
#include "mCustomize.h"

#include <QPushButton>
#include <QTreeWidget>

class TestCardDeck : public QObject {
    Q_OBJECT

    std::unique_ptr<CustomiseBoard> board_;

    // Compares pictures by QPixmap cache key, so two backs match only when they share the same
    // pixmap data.
    static qint64 Back(int index) { return gPictures->GetDeckBack(index).cacheKey(); }

    // Scrolling first keeps the node's rectangle inside the viewport, so the click at its centre
    // lands on it and not off-screen.
    static void ClickNode(frmCardDeck& d, QTreeWidgetItem* node) {
        QVERIFY(node);
        d.tvDeck->scrollToItem(node);
        QTest::mouseClick(d.tvDeck->viewport(), Qt::LeftButton, {},
                          d.tvDeck->visualItemRect(node).center());
    }

    // Every face-down card of the board shows `back`; the face-up ones show their faces.
    void CheckBoardBacks(qint64 back) {
        // Both counts must end above zero, so a deal with no face-down card, or no face-up one,
        // fails instead of passing with nothing checked.
        int down = 0, up = 0;
        for (TvxCard* c : board_->form->PicCards) {
            // Face mode 1 is face down and 0 is face up, as okGivesEveryFaceDownCardTheNewBack
            // also relies on.
            if (c->FaceMode() == 1) {
                QCOMPARE(c->Shown().cacheKey(), back);
                ++down;
            } else {
                QVERIFY(c->Shown().cacheKey() != back);
                ++up;
            }
        }
        QVERIFY(down > 0);
        QVERIFY(up > 0);
    }

    void Deal() {
        // Freecell game 1 gives a fixed deal with both face-down and face-up cards. Finishing the
        // animation settles every card before its picture is read.
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(1)));
        board_->form->FinishAnimation();
    }

private slots:
    void init() {
        board_ = std::make_unique<CustomiseBoard>();
        // The tests use backs up to index 7, and a stored index out of range falls back to 7, so
        // at least eight backs must exist.
        QVERIFY(gPictures->GetDeckCount() >= 8);
    }
    void cleanup() { board_.reset(); }

    void theTreeHoldsEveryBackUnderItsGroup() {
        const QString sound = board_->GiveSound("Deck");
        frmCardDeck d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Customize Card Deck"));
        QCOMPARE(board_->sounds.Played(), QStringList{sound});
        QCOMPARE(d.tvDeck->topLevelItemCount(), 1);
        QTreeWidgetItem* root = d.tvDeck->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Card Decks"));
        QVERIFY(root->isExpanded());
        const QStringList groups = gPictures->GetDeckGroups();
        // Entry 0 of the group list holds the group count as text and entries 1 onward hold the
        // names. So with "2", "A", "B", the root has 2 children named "A" and "B". Decks in group
        // "A" are named "A 1", "A 2" and so on.
        QCOMPARE(root->childCount(), groups[0].toInt());
        int decks = 0;
        for (int g = 1; g <= root->childCount(); ++g) {
            QTreeWidgetItem* group = root->child(g - 1);
            QCOMPARE(group->text(0), groups[g]);
            for (int n = 1; n <= group->childCount(); ++n)
                QCOMPARE(group->child(n - 1)->text(0), groups[g] + " " + QString::number(n));
            decks += group->childCount();
        }
        QCOMPARE(decks, gPictures->GetDeckCount());
        // Deck 1 is the first of its group.
        QTreeWidgetItem* first = d.DeckNode(1);
        QCOMPARE(first->text(0), groups[gPictures->GetDeckGroup(1)] + " 1");
    }

    // The stored index as the dialog opens with it: a stored index outside the backs opens on 7.
    void opensOnTheStoredBack_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("stored") << 3 << 3;
        // The back count is only known when the test runs, so -1 stands for it in both columns and
        // is replaced below.
        QTest::newRow("the last") << -1 << -1; // -1: the back count
        QTest::newRow("beyond the backs") << 999 << 7;
        QTest::newRow("zero") << 0 << 7;
    }
    void opensOnTheStoredBack() {
        QFETCH(int, stored);
        QFETCH(int, shown);
        const int count = gPictures->GetDeckCount();
        mCustomize::SetDeckIndex(qint16(stored == -1 ? count : stored));
        if (shown == -1) shown = count;
        frmCardDeck d;
        d.show();
        QCOMPARE(d.ChosenIndex(), shown);
        QCOMPARE(d.tvDeck->currentItem(), d.DeckNode(shown));
        // The preview is set face down so that it shows the back and not a face.
        QCOMPARE(d.PicDeck->FaceMode(), 1);
        QCOMPARE(d.PicDeck->Shown().cacheKey(), Back(shown));
    }

    void okGivesEveryFaceDownCardTheNewBack() {
        Deal();
        // A fresh board shows back 7, the same index cancelKeepsTheOldBack finds still stored.
        CheckBoardBacks(Back(7));
        frmCardDeck d;
        d.show();
        ClickNode(d, d.DeckNode(5));
        QCOMPARE(d.ChosenIndex(), 5);
        QCOMPARE(d.PicDeck->Shown().cacheKey(), Back(5));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(mCustomize::GetDeckIndex(), qint16(5));
        CheckBoardBacks(Back(5));
        // A card turned down later shows the new back too.
        TvxCard* up = nullptr;
        // Takes the last face-up card. CheckBoardBacks has already shown that at least one exists,
        // so `up` is not null here.
        for (TvxCard* c : board_->form->PicCards)
            if (c->FaceMode() == 0) up = c;
        up->SetFaceMode(1);
        QCOMPARE(up->Shown().cacheKey(), Back(5));
    }

    void cancelKeepsTheOldBack() {
        Deal();
        frmCardDeck d;
        d.show();
        ClickNode(d, d.DeckNode(5));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(mCustomize::GetDeckIndex(), qint16(7));
        CheckBoardBacks(Back(7));
    }

    void groupAndRootNodesKeepTheChoice() {
        mCustomize::SetDeckIndex(2);
        frmCardDeck d;
        d.show();
        // Clicking the first group node, then the root, leaves the chosen back 2 unchanged. OK
        // then stores that index and not anything the clicks named.
        ClickNode(d, d.tvDeck->topLevelItem(0)->child(0));
        QCOMPARE(d.ChosenIndex(), 2);
        QCOMPARE(d.PicDeck->Shown().cacheKey(), Back(2));
        ClickNode(d, d.tvDeck->topLevelItem(0));
        QCOMPARE(d.ChosenIndex(), 2);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(mCustomize::GetDeckIndex(), qint16(2));
    }
};

ORVANE_TEST_MAIN(TestCardDeck)
#include "tst_carddeck.moc"
