#include "RunningProgram.h"
#include "TestMain.h"
#include "dlGInput.h"
#include "frmAbout.h"
#include "frmAddtoFav.h"
#include "frmAnimation.h"
#include "frmAutoSave.h"
#include "frmBackGround.h"
#include "frmCardDeck.h"
#include "frmChoose.h"
#include "frmFinish.h"
#include "frmGameStat.h"
#include "frmHighScore.h"
#include "frmHistory.h"
#include "frmHotGames.h"
#include "frmLogStat.h"
#include "frmOptions.h"
#include "frmOrgFav.h"
#include "frmPending.h"
#include "frmPlayers.h"
#include "frmQuickMove.h"
#include "frmSelect.h"
#include "frmSesStat.h"
#include "frmSounds.h"
#include "frmToolbar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <functional>

namespace {

using Factory = std::function<std::unique_ptr<QDialog>()>;

template <class Dialog> Factory Make() {
    return [] { return std::make_unique<Dialog>(); };
}

// Every dialog of the program, built the way its command builds it.
const QList<std::pair<const char*, Factory>>& Dialogs() {
    static const QList<std::pair<const char*, Factory>> dialogs{
        {"frmAbout", Make<frmAbout>()},
        {"frmAnimation", Make<frmAnimation>()},
        {"frmBackGround", Make<frmBackGround>()},
        {"frmCardDeck", Make<frmCardDeck>()},
        {"frmOptions", Make<frmOptions>()},
        {"frmSounds", Make<frmSounds>()},
        {"frmToolbar", Make<frmToolbar>()},
        {"frmAddtoFav", Make<frmAddtoFav>()},
        {"frmAutoSave", Make<frmAutoSave>()},
        {"frmChoose", [] { return std::make_unique<frmChoose>(gMain); }},
        {"frmFinish", Make<frmFinish>()},
        {"frmHistory", Make<frmHistory>()},
        {"frmHotGames", Make<frmHotGames>()},
        {"frmOrgFav", Make<frmOrgFav>()},
        {"frmPending", Make<frmPending>()},
        {"frmQuickMove", Make<frmQuickMove>()},
        {"frmSelect", [] { return std::make_unique<frmSelect>(gMain); }},
        {"frmSelect with a game chosen",
         [] {
             auto d = std::make_unique<frmSelect>(gMain);
             auto* tree = d->findChild<QTreeWidget*>("tvRight");
             const auto found =
                 tree->findItems("Double Klondike Freecell", Qt::MatchExactly | Qt::MatchRecursive);
             if (!found.isEmpty()) tree->setCurrentItem(found.first());
             return d;
         }},
        {"frmPlayers", Make<frmPlayers>()},
        {"frmHighScore", Make<frmHighScore>()},
        {"frmLogStat", Make<frmLogStat>()},
        {"frmGameStat", Make<frmGameStat>()},
        {"frmSesStat", Make<frmSesStat>()},
        {"dlGInput", Make<dlGInput>()},
    };
    return dialogs;
}

QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Inside a list or a scrolled area the content scrolls; what is out of view is not cut off.
bool InScrolledContent(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// Reaches beyond a widget it sits in, so that part of it is not drawn.
bool OutsideItsParent(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()))) return true;
        if (p == top) break;
    }
    return false;
}

int LongestWord(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    return widest;
}

// The room a text control needs for its whole text, or an empty size for no text.
QSize Needed(QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) return {};
        if (!l->wordWrap()) return l->sizeHint();
        const int margins = l->width() - l->contentsRect().width();
        QTextDocument doc;
        doc.setHtml(l->text());
        const QString plain = Qt::mightBeRichText(l->text()) ? doc.toPlainText() : l->text();
        return {LongestWord(fm, plain) + margins, l->heightForWidth(l->width())};
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().isEmpty()) return {};
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                           2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return {fm.horizontalAdvance(Plain(b->text())) + icon + margin, fm.height()};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().isEmpty()) return {};
        return {b->sizeHint().width(), fm.height()};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        // The style puts the title in from the frame's edge; it must end inside the frame.
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.lineWidth = 1;
        o.textAlignment = g->alignment();
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        return {label.right() + 1 + label.left(), label.height()};
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->count() == 0) return {};
        return {c->sizeHint().width(), fm.height()};
    }
    return {};
}

void CheckItems(QAbstractItemView* view, QStringList& cut) {
    const QAbstractItemModel* m = view->model();
    if (!m) return;
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    if (view->iconSize().isValid()) option.decorationSize = view->iconSize();
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            for (int c = 0; c < m->columnCount(parent); ++c) {
                const QModelIndex i = m->index(r, c, parent);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                const QRect rect = view->visualRect(i);
                if (rect.isEmpty()) continue; // hidden: a collapsed branch or a hidden column
                const int need = view->itemDelegateForIndex(i)->sizeHint(option, i).width();
                if (need > rect.width())
                    cut << QStringLiteral("%1 row \"%2\": needs %3, has %4")
                               .arg(Name(view), text)
                               .arg(need)
                               .arg(rect.width());
            }
            if (auto* tree = qobject_cast<QTreeView*>(view);
                tree && tree->isExpanded(m->index(r, 0, parent)))
                walk(m->index(r, 0, parent));
        }
    };
    walk({});
}

// What of the dialog's captions, labels, box texts, list entries and tabs does not fit.
QStringList CutTexts(QDialog* d) {
    QStringList cut;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(d) || InScrolledContent(w, d)) continue;
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            CheckItems(view, cut);
            // A report list shows its filled columns side by side, without scrolling to them.
            auto* tree = qobject_cast<QTreeView*>(view);
            if (tree && !tree->isHeaderHidden() && tree->model()->columnCount() > 1 &&
                tree->model()->rowCount() > 0) {
                int need = 0;
                // What the columns take as shown, each at least as wide as its entries.
                for (int c = 0; c < tree->model()->columnCount(); ++c)
                    if (!tree->isColumnHidden(c))
                        need += std::max({view->sizeHintForColumn(c),
                                          tree->header()->sectionSizeHint(c),
                                          tree->header()->sectionSize(c)});
                if (need > tree->viewport()->width())
                    cut << QStringLiteral("%1 columns: need %2, have %3")
                               .arg(Name(w))
                               .arg(need)
                               .arg(tree->viewport()->width());
            }
            continue;
        }
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // The strip's wish holds every tab whole; with less room Qt shortens or scrolls.
            const int need = tabs->sizeHint().width();
            const int room = tabs->parentWidget() ? tabs->parentWidget()->width() : tabs->width();
            if (need > room)
                cut << QStringLiteral("%1 tabs: need %2, have %3").arg(Name(w)).arg(need).arg(room);
            continue;
        }
        const QSize need = Needed(w);
        if (need.isEmpty()) continue;
        if (need.width() > w->width() || need.height() > w->height())
            cut << QStringLiteral("%1: needs %2x%3, has %4x%5")
                       .arg(Name(w))
                       .arg(need.width())
                       .arg(need.height())
                       .arg(w->width())
                       .arg(w->height());
        else if (OutsideItsParent(w, d))
            cut << QStringLiteral("%1: reaches out of %2").arg(Name(w), Name(w->parentWidget()));
    }
    return cut;
}

// Buttons that a wider caption has pushed over a neighbour: one hides part of the other.
QStringList Overlaps(QDialog* d) {
    QStringList out;
    QList<QWidget*> texts;
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isVisibleTo(d) && !InScrolledContent(b, d)) texts << b;
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j)
            if (texts[i]->parentWidget() == texts[j]->parentWidget() &&
                texts[i]->geometry().intersects(texts[j]->geometry()))
                out << QStringLiteral("%1 overlaps %2").arg(Name(texts[i]), Name(texts[j]));
    return out;
}

// Shows every page of every tab control in turn, the dialog's own layout settled each time.
QStringList CutTextsOnEveryPage(QDialog* d) {
    QSet<QString> cut;
    const auto settle = [d, &cut] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString& c : CutTexts(d) + Overlaps(d)) cut.insert(c);
    };
    settle();
    for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
        }
        tabs->setCurrentIndex(shown);
    }
    QStringList out = cut.values();
    out.sort();
    return out;
}

} // namespace

// Every dialog at the default font and at a font a quarter larger: no caption, label, box text,
// list entry or tab is cut off.
class TestDialogLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;
    QFont normal_;

private slots:
    void initTestCase() { normal_ = QApplication::font(); }
    void init() {
        p_ = std::make_unique<RunningProgram>();
        // Played games with moves and results, so that the lists have rows to show, one of
        // them of the game with the longest name.
        for (qint64 no : {7, 8}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            gGamePlay->EndGame(0);
        }
        QVERIFY(gGamePlay->Play("Double Klondike Freecell", *GameNo::FromNumber(123456789)));
        p_->form->FinishAnimation();
        gGamePlay->EndGame(1);
        QVERIFY(p_->Deal(9));
        p_->MoveOne();
        p_->MoveOne();
        // The game on the board: one whose move texts are long.
        QVERIFY(gGamePlay->Play("Avenue", *GameNo::FromNumber(953518)));
        p_->form->FinishAnimation();
        QVERIFY(EngineLink::TransTop() > 0);
    }
    void cleanup() {
        p_.reset();
        QApplication::setFont(normal_);
    }

    void nothingIsCutOff_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<qreal>("scale");
        for (int i = 0; i < Dialogs().size(); ++i)
            for (qreal scale : {1.0, 1.25})
                QTest::addRow("%s at %d%%", Dialogs()[i].first, int(scale * 100)) << i << scale;
    }
    void nothingIsCutOff() {
        QFETCH(int, dialog);
        QFETCH(qreal, scale);
        QFont f = normal_;
        f.setPointSizeF(normal_.pointSizeF() * scale);
        QApplication::setFont(f);
        const std::unique_ptr<QDialog> d = Dialogs()[dialog].second();
        d->show();
        const QStringList cut = CutTextsOnEveryPage(d.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

ORVANE_TEST_MAIN(TestDialogLayout)
#include "tst_dialoglayout.moc"
