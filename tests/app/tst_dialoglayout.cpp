#include "BrowseFolder.h"
#include "RunningProgram.h"
#include "TestMain.h"
#include "cData.h"
#include "cFunc.h"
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
#include <QDir>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>
#include <cmath>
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

// The room the view draws an entry's text in, as the style lays the entry out: after its check
// box and picture, inside the text margins.
QRect TextRoom(const QAbstractItemView* view, const QModelIndex& i, const QRect& rect,
               const QFont& font) {
    QStyleOptionViewItem o;
    o.initFrom(view);
    o.widget = view;
    o.index = i;
    o.rect = rect;
    o.font = font;
    o.fontMetrics = QFontMetrics(font);
    o.text = i.data(Qt::DisplayRole).toString();
    o.features = QStyleOptionViewItem::HasDisplay;
    const QVariant align = i.data(Qt::TextAlignmentRole);
    o.displayAlignment =
        align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    o.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
    const QVariant picture = i.data(Qt::DecorationRole);
    if (picture.canConvert<QIcon>() && !qvariant_cast<QIcon>(picture).isNull()) {
        o.features |= QStyleOptionViewItem::HasDecoration;
        o.icon = qvariant_cast<QIcon>(picture);
        o.decorationSize = o.icon.actualSize(o.decorationSize);
    } else if (picture.canConvert<QPixmap>() && !qvariant_cast<QPixmap>(picture).isNull()) {
        o.features |= QStyleOptionViewItem::HasDecoration;
        o.decorationSize = qvariant_cast<QPixmap>(picture).size();
    }
    if (i.data(Qt::CheckStateRole).isValid()) o.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, view);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return text.adjusted(margin, 0, -margin, 0);
}

// Every entry is read whole where the view shows it: the view shortens an entry that its column
// is too narrow for, and what lies beyond the viewport's side is not seen without scrolling
// across. Rows below the view's bottom are scrolled to, as a list is meant to be.
void CheckItems(QAbstractItemView* view, QStringList& cut) {
    const QAbstractItemModel* m = view->model();
    if (!m) return;
    const QRect seen = view->viewport()->rect();
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            for (int c = 0; c < m->columnCount(parent); ++c) {
                const QModelIndex i = m->index(r, c, parent);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                // A path of any length shown as a row carries itself as the row's tip: pointing
                // at it reads it whole.
                if (i.data(Qt::ToolTipRole).toString() == text) continue;
                const QRect rect = view->visualRect(i);
                if (rect.isEmpty()) continue; // hidden: a collapsed branch or a hidden column
                const QVariant own = i.data(Qt::FontRole);
                const QFont font =
                    own.isValid() ? qvariant_cast<QFont>(own).resolve(view->font()) : view->font();
                const QRect room = TextRoom(view, i, rect, font);
                const int left = std::max(room.left(), seen.left());
                const int right = std::min(room.right(), seen.right());
                const int has = std::max(0, right - left + 1);
                const int need = QFontMetrics(font).horizontalAdvance(text);
                if (need > has)
                    cut << QStringLiteral("%1 row \"%2\": needs %3, shows %4")
                               .arg(Name(view), text)
                               .arg(need)
                               .arg(has);
            }
            if (auto* tree = qobject_cast<QTreeView*>(view);
                tree && tree->isExpanded(m->index(r, 0, parent)))
                walk(m->index(r, 0, parent));
        }
    };
    walk({});
}

// A chart draws its axis values, titles and legend as items of its own scene: one it had no room
// for is shortened with an ellipsis, and one beyond the view's edge is not seen.
void CheckChart(QGraphicsView* view, QStringList& cut) {
    if (!view->scene()) return;
    const QRect seen = view->viewport()->rect();
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
            text = t->toPlainText();
        else if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = t->text();
        else
            continue;
        if (text.trimmed().isEmpty()) continue;
        const QRect at = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        if (text.endsWith(QLatin1String("...")) || text.endsWith(QChar(0x2026)))
            cut << QStringLiteral("%1 text \"%2\": shortened").arg(Name(view), text);
        else if (!seen.contains(at))
            cut << QStringLiteral("%1 text \"%2\": reaches out of the view").arg(Name(view), text);
    }
}

// What of the dialog's captions, labels, box texts, list entries and tabs does not fit.
QStringList CutTexts(QDialog* d) {
    QStringList cut;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(d) || InScrolledContent(w, d)) continue;
        if (auto* chart = qobject_cast<QGraphicsView*>(w)) {
            CheckChart(chart, cut);
            continue;
        }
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

// A widget that places controls side by side, as against one made of parts of its own (a tab
// control, a list with its viewport and scroll bars, a combo box).
bool HoldsControls(const QWidget* w) {
    return qobject_cast<const QDialog*>(w) || qobject_cast<const QGroupBox*>(w) ||
           w->metaObject() == &QWidget::staticMetaObject;
}

// Where a control draws itself in its parent: a label only where its text stands, the rest of
// its box being empty.
QRect Drawn(QWidget* w) {
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || !l->pixmap().isNull() || l->text().isEmpty()) return w->geometry();
    const QRect room = l->contentsRect();
    const QSize text =
        l->wordWrap() ? QSize(room.width(), l->heightForWidth(l->width())) : l->sizeHint();
    return QStyle::alignedRect(l->layoutDirection(), l->alignment(), text.boundedTo(room.size()),
                               room)
        .translated(l->pos());
}

// Controls that a wider text has pushed over a neighbour: one hides part of the other.
QStringList Overlaps(QDialog* d) {
    QStringList out;
    QList<QWidget*> holders{d};
    for (QWidget* w : d->findChildren<QWidget*>())
        if (HoldsControls(w) && w->isVisibleTo(d) && !InScrolledContent(w, d)) holders << w;
    for (QWidget* holder : holders) {
        QList<QWidget*> controls;
        for (QWidget* w : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(d) && !w->isWindow()) controls << w;
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (Drawn(controls[i]).intersects(Drawn(controls[j])))
                    out << QStringLiteral("%1 overlaps %2")
                               .arg(Name(controls[i]), Name(controls[j]));
    }
    return out;
}

// Controls that reach out of what holds them: a part of them, or of the frame around them, is
// not drawn.
QStringList OutOfTheirHolders(QDialog* d) {
    QStringList out;
    QList<QWidget*> holders{d};
    for (QWidget* w : d->findChildren<QWidget*>())
        if (HoldsControls(w) && w->isVisibleTo(d) && !InScrolledContent(w, d)) holders << w;
    for (QWidget* holder : holders)
        for (QWidget* w : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(d) && !w->isWindow() && !holder->rect().contains(w->geometry()))
                out << QStringLiteral("%1 reaches out of %2").arg(Name(w), Name(holder));
    return out;
}

// Framed lists and trees whose bottom or right frame line is not drawn. At a scale of the
// screen that is not whole (120 dpi makes 1.25), a line that falls in the second half of a
// device pixel lands on the pixel after it: where the view's contents (its rows, its scroll
// bars) reach up to the line, they paint over that pixel, that edge of the frame is lost, and
// the last row looks cut off.
QStringList FramesLost(QDialog* d) {
    QStringList out;
    const qreal scale = d->devicePixelRatioF();
    const auto late = [scale](int line) {
        const qreal at = line * scale;
        return at - std::floor(at) >= 0.5 - 1e-6;
    };
    for (QAbstractScrollArea* area : d->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisibleTo(d) || area->frameWidth() == 0 || InScrolledContent(area, d))
            continue;
        int right = -1, bottom = -1; // how far the contents reach
        for (QWidget* c : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!c->isVisibleTo(d)) continue;
            right = std::max(right, c->geometry().right());
            bottom = std::max(bottom, c->geometry().bottom());
        }
        const QRect at(area->mapTo(d->window(), QPoint(0, 0)), area->size());
        if (late(at.bottom()) && bottom + 1 >= area->height() - 1)
            out << QStringLiteral("%1 loses its bottom frame").arg(Name(area));
        if (late(at.right()) && right + 1 >= area->width() - 1)
            out << QStringLiteral("%1 loses its right frame").arg(Name(area));
    }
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

// A copy of this test that runs some of its rows with other settings, started at once and read
// when its outcome is needed; it is given as long as the test's own limit to end.
class TestCopy {
public:
    TestCopy(const QProcessEnvironment& env, const QStringList& args)
        : copy_(std::make_unique<QProcess>()) {
        copy_->setProcessEnvironment(env);
        copy_->setProcessChannelMode(QProcess::MergedChannels);
        copy_->start(QCoreApplication::applicationFilePath(), args);
        Started().append(this);
    }
    // Every copy started, ended before the test's own end (whose rows were not all run).
    static void EndAll() {
        for (TestCopy* copy : Started()) copy->Output();
    }
    explicit TestCopy(const QString& failure) : out_{failure}, read_(true) {}
    // All it said, once it has ended.
    const QStringList& Output() {
        if (read_) return out_;
        read_ = true;
        if (!copy_->waitForFinished(kLimitMs)) {
            copy_->kill();
            copy_->waitForFinished(30000);
            out_ << QStringLiteral("the copy did not end within %1 s").arg(kLimitMs / 1000);
        }
        out_ = QString::fromLocal8Bit(copy_->readAll()).split(QLatin1Char('\n')) + out_;
        return out_;
    }

private:
    static QList<TestCopy*>& Started() {
        static QList<TestCopy*> started;
        return started;
    }
    static constexpr int kLimitMs = 900000;
    std::unique_ptr<QProcess> copy_;
    QStringList out_;
    bool read_ = false;
};

// Every dialog at the default font and at a font a quarter larger: no caption, label, box text,
// list entry or tab is cut off.
class TestDialogLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;
    QFont normal_;

private slots:
    void initTestCase() {
        normal_ = QApplication::font();
        // The rows of the three copies run while this copy runs its own: each copy is started
        // now, and read when its first row comes. Only when every row is run: a row asked for
        // by name starts the copy it needs, if any.
        if (!AtFontDpi() && !OnScreen() && !RowsAskedFor()) {
            FontDpiCopy();
            OnScreenCopy(false);
            OnScreenCopy(true);
        }
    }
    void cleanupTestCase() { TestCopy::EndAll(); }
    void init() {
        // A row that a copy of this test runs needs no program here.
        if (InCopy(QString::fromUtf8(QTest::currentDataTag())) || OnScreenCopyRow()) return;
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
        QTest::addColumn<bool>("fontDpi");
        for (int i = 0; i < Dialogs().size(); ++i) {
            for (qreal scale : {1.0, 1.25})
                QTest::addRow("%s at %d%%", Dialogs()[i].first, int(scale * 100))
                    << i << scale << false;
            QTest::newRow(qPrintable(FontDpiRow(Dialogs()[i].first))) << i << 1.0 << true;
        }
    }
    void nothingIsCutOff() {
        QFETCH(int, dialog);
        QFETCH(qreal, scale);
        QFETCH(bool, fontDpi);
        if (InCopy(QString::fromUtf8(QTest::currentDataTag()))) {
            RunAtFontDpi(QString::fromUtf8(QTest::currentDataTag()));
            return;
        }
        if (fontDpi) {
            // The setting took: texts are drawn at 120 dpi on a layout of logical pixels.
            QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), kFontDpi);
            QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
        }
        QFont f = normal_;
        f.setPointSizeF(normal_.pointSizeF() * scale);
        QApplication::setFont(f);
        const std::unique_ptr<QDialog> d = Dialogs()[dialog].second();
        d->show();
        const QStringList cut = CutTextsOnEveryPage(d.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Every dialog stays within its screen's available area on each of its pages, at the
    // default font and a quarter larger, on a screen of a common small desktop's size (in a copy
    // of this test started on such a screen), whatever its entries hold: here a folder with a long
    // legal name (242 characters) in the games folder (where won games are saved), which the
    // background's folder page lists, a picture of the player's own in it, and that folder chosen
    // to save a won game in. What is longer than the screen has room for scrolls in its list or
    // field.
    void staysWithinTheScreen_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("fontDpi");
        for (int i = 0; i < Dialogs().size(); ++i) {
            for (qreal scale : {1.0, 1.25})
                QTest::addRow("%s at %d%%", Dialogs()[i].first, int(scale * 100))
                    << i << scale << false;
            QTest::newRow(qPrintable(FontDpiRow(Dialogs()[i].first))) << i << 1.0 << true;
        }
    }
    void staysWithinTheScreen() {
        QFETCH(int, dialog);
        QFETCH(qreal, scale);
        QFETCH(bool, fontDpi);
        if (OnScreenCopyRow()) {
            RunOnScreen(QString::fromUtf8(QTest::currentDataTag()), fontDpi);
            return;
        }
        // The font DPI as a player sets it: Qt scales the whole window by it, so the dialogs
        // have fewer logical pixels of the screen to fit in.
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(ratio, fontDpi ? kFontDpi / 96.0 : 1.0);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size() * ratio, kScreen);
        const QString folder =
            QDir(gData->SavedFolder()).filePath(QString("Very long folder name ").repeated(11));
        QVERIFY(QDir().mkpath(folder));
        const QString picture = QDir(folder).filePath("A picture of the player's own.bmp");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture, "BMP"));
        QVERIFY(gFunc->AddtoLIST(0, picture)); // the player's own pictures
        QVERIFY(frmFinish::SetSaveFile(1));
        BrowseFolder::SetScript([&](const QString&, const QString&) { return folder; });
        const auto noScript = qScopeGuard([] { BrowseFolder::SetScript(nullptr); });
        QFont f = normal_;
        f.setPointSizeF(normal_.pointSizeF() * scale);
        QApplication::setFont(f);

        const std::unique_ptr<QDialog> d = Dialogs()[dialog].second();
        d->show();
        if (auto* finish = qobject_cast<frmFinish*>(d.get())) {
            QTest::mouseClick(finish->cmdBrowse, Qt::LeftButton);
            QVERIFY(QDir::fromNativeSeparators(finish->txtSave->text()).startsWith(folder));
        }
        const QRect area = d->screen()->availableGeometry();
        QStringList over;
        const auto look = [&](const QString& page) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QRect has = d->frameGeometry();
            if (!area.contains(has))
                over << QStringLiteral("%1: %2x%3 at %4,%5 on a screen of %6x%7")
                            .arg(page)
                            .arg(has.width())
                            .arg(has.height())
                            .arg(has.x())
                            .arg(has.y())
                            .arg(area.width())
                            .arg(area.height());
            // Nor is anything pushed over another control or out of its frame to fit.
            for (const QString& wrong :
                 Overlaps(d.get()) + OutOfTheirHolders(d.get()) + FramesLost(d.get()))
                over << QStringLiteral("%1: %2").arg(page, wrong);
        };
        look(QStringLiteral("at opening"));
        for (QTabWidget* tabs : d->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                look(tabs->tabText(i));
            }
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1Char('\n'))));
    }

private:
    // Whether the test was asked for some of its functions by name.
    bool RowsAskedFor() const {
        const QStringList args = QCoreApplication::arguments().mid(1);
        for (int m = metaObject()->methodOffset(); m < metaObject()->methodCount(); ++m) {
            const QString name = QString::fromLatin1(metaObject()->method(m).name());
            for (const QString& arg : args)
                if (arg == name || arg.startsWith(name + QLatin1Char(':')) ||
                    arg == name + QLatin1String("()"))
                    return true;
        }
        return false;
    }
    // A font DPI is read once, as the program starts. Qt takes 120 dpi as a scale of the whole
    // window (nothing to cut) unless the desktop rounds scale factors down, as some do: then
    // the texts are drawn at 120 dpi in a layout of 96, the case where dialogs lose text.
    static constexpr int kFontDpi = 120;
    static bool AtFontDpi() {
        return qEnvironmentVariableIntValue("QT_FONT_DPI") == kFontDpi &&
               qEnvironmentVariableIsSet("ORVANE_TEST_SCREEN_DPI");
    }
    static QString FontDpiRow(const char* dialog) {
        return QStringLiteral("%1 at %2 dpi").arg(QLatin1String(dialog)).arg(kFontDpi);
    }
    static bool InCopy(const QString& tag) { return !AtFontDpi() && tag.endsWith(FontDpiRow("")); }
    // Runs the row in a copy of this test started with the font DPI. One copy runs every such
    // row; each row then reads its own outcome.
    static void RunAtFontDpi(const QString& tag) {
        ReadRow(FontDpiCopy().Output(),
                QStringLiteral("TestDialogLayout::nothingIsCutOff(%1)").arg(tag));
    }
    static TestCopy& FontDpiCopy() {
        static TestCopy copy = [] {
            QStringList rows;
            for (const auto& d : Dialogs())
                rows << QStringLiteral("nothingIsCutOff:") + FontDpiRow(d.first);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            AtFontDpi(env, "RoundPreferFloor");
            return TestCopy(env, rows);
        }();
        return copy;
    }

    // The screen the dialogs are checked on: a common small desktop.
    static constexpr QSize kScreen{1024, 768};
    static bool OnScreen() { return qEnvironmentVariableIsSet("ORVANE_TEST_ON_SCREEN"); }
    // A row that runs in the copy started on that screen, seen from this copy.
    static bool OnScreenCopyRow() {
        return !OnScreen() &&
               QLatin1String(QTest::currentTestFunction()) == QLatin1String("staysWithinTheScreen");
    }
    // Runs the row in a copy of this test whose offscreen screen is `kScreen`, at the font DPI
    // where `fontDpi`. One copy of each kind runs every such row; each row then reads its own
    // outcome.
    static void RunOnScreen(const QString& tag, bool fontDpi) {
        ReadRow(OnScreenCopy(fontDpi).Output(),
                QStringLiteral("TestDialogLayout::staysWithinTheScreen(%1)").arg(tag));
    }
    static TestCopy& OnScreenCopy(bool fontDpi) {
        if (fontDpi) {
            static TestCopy copy = StartOnScreen(true);
            return copy;
        }
        static TestCopy copy = StartOnScreen(false);
        return copy;
    }
    static TestCopy StartOnScreen(bool fontDpi) {
        // The screen's settings outlive the copies, which read them as they start; each copy
        // has a file of its own, so none reads one half written for the other.
        static QTemporaryDir dir;
        const QString config = dir.filePath(fontDpi ? QStringLiteral("screen-dpi.json")
                                                    : QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QStringLiteral("{\"screens\": [{\"name\": \"Desktop\", \"x\": 0, "
                                      "\"y\": 0, \"width\": %1, \"height\": %2, "
                                      "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                                      "\"dpr\": 1}]}")
                           .arg(kScreen.width())
                           .arg(kScreen.height())
                           .toUtf8()) < 0 ||
            !file.flush())
            return TestCopy(QStringLiteral("the screen's settings could not be written"));
        file.close();
        QStringList args{QStringLiteral("-platform"),
                         QStringLiteral("offscreen:configfile=") + config};
        for (int i = 0; i < Dialogs().size(); ++i) {
            if (fontDpi)
                args << QStringLiteral("staysWithinTheScreen:") + FontDpiRow(Dialogs()[i].first);
            else
                for (qreal scale : {1.0, 1.25})
                    args << QStringLiteral("staysWithinTheScreen:%1 at %2%")
                                .arg(QLatin1String(Dialogs()[i].first))
                                .arg(int(scale * 100));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_TEST_ON_SCREEN"), QStringLiteral("1"));
        if (fontDpi) AtFontDpi(env, "PassThrough");
        return TestCopy(env, args);
    }
    // The font DPI of a copy; `rounding` is how Qt rounds the scale it makes of it.
    static void AtFontDpi(QProcessEnvironment& env, const char* rounding) {
        env.insert(QStringLiteral("QT_FONT_DPI"), QString::number(kFontDpi));
        env.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"), QLatin1String(rounding));
        env.insert(QStringLiteral("ORVANE_TEST_SCREEN_DPI"), QStringLiteral("1"));
    }

    // Passes when the copy passed the row `name`; otherwise fails with what it said.
    static void ReadRow(const QStringList& out, const QString& name) {
        if (out.contains(QStringLiteral("PASS   : ") + name)) return;
        // What the copy said of this row, or all it said when it never reached it.
        QStringList said;
        bool inRow = false;
        for (const QString& line : out) {
            if (line.startsWith(QLatin1String("FAIL!")) && line.contains(name))
                inRow = true;
            else if (!line.startsWith(QLatin1String("   ")))
                inRow = false;
            if (inRow) said << line;
        }
        QFAIL(qPrintable((said.isEmpty() ? out : said).join(QLatin1Char('\n'))));
    }
};

ORVANE_TEST_MAIN(TestDialogLayout)
#include "tst_dialoglayout.moc"
