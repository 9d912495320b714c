#include "DialogGeometry.h"

#include "DialogParts.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace DialogGeometry {

namespace {

constexpr char kGivenPlace[] = "givenPlace";
constexpr qreal kPoints = 8.25;
constexpr qreal kPixelsAt96 = kPoints * 96 / 72; // 11

// How much larger than the size the places were chosen for the dialog's texts are drawn.
qreal TextGrowth(const QFont& font) {
    QFont chosen = font;
    chosen.setPixelSize(int(kPixelsAt96));
    const QFontMetricsF now(font), then(chosen);
    const QString sample = QStringLiteral("Undoall/Redoall Speed : 48 Load Defaults Select All");
    return std::max(now.height() / then.height(),
                    now.horizontalAdvance(sample) / then.horizontalAdvance(sample));
}

// Controls placed side by side, not parts of a control that places its own parts.
bool PlacedByHand(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    if (!p || w->isWindow() || p->layout()) return false;
    return !p->parentWidget() || p->isWindow() || qobject_cast<const QGroupBox*>(p) ||
           p->metaObject() == &QWidget::staticMetaObject;
}

int Scaled(int v, qreal k) {
    return int(std::lround(v * k));
}

} // namespace

void FitToFont(QWidget* dialog) {
    const qreal k = TextGrowth(dialog->font());
    if (k <= 1.0) return;
    QList<QWidget*> placed;
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (PlacedByHand(w)) placed << w;
    // Both edges scale, so that controls that met still meet. A button is scaled from the place
    // it was given, and then fitted to its caption again.
    for (QWidget* w : placed) {
        const QVariant given = w->property(kGivenPlace);
        const QRect r = given.isValid() ? given.toRect() : w->geometry();
        const int left = Scaled(r.left(), k), top = Scaled(r.top(), k);
        w->setGeometry(left, top, Scaled(r.left() + r.width(), k) - left,
                       Scaled(r.top() + r.height(), k) - top);
        if (auto* b = qobject_cast<QPushButton*>(w); b && given.isValid())
            DialogParts::FitCaption(b);
    }
    const QSize room = DialogParts::ScreenRoom(dialog);
    dialog->setFixedSize(std::min(Scaled(dialog->width(), k), room.width()),
                         std::min(Scaled(dialog->height(), k), room.height()));
}

void FitToLayout(QWidget* dialog) {
    if (!dialog->layout()) return;
    dialog->layout()->invalidate();
    const QSize need = dialog->layout()->totalMinimumSize();
    const QSize room = DialogParts::ScreenRoom(dialog);
    dialog->setFixedSize(std::min(std::max(dialog->width(), need.width()), room.width()),
                         std::min(std::max(dialog->height(), need.height()), room.height()));
}

void WidenWithinScreen(QWidget* dialog, const QList<std::pair<QWidget*, int>>& wishes) {
    if (!dialog->layout()) return;
    // Each control's width as it was, and the widening it wishes beyond it.
    QList<int> had, more;
    qint64 wanted = 0;
    for (const auto& [w, wish] : wishes) {
        had << w->minimumWidth();
        more << std::max(0, wish - w->minimumWidth());
        wanted += more.last();
    }
    if (wanted == 0) return;
    const int room = DialogParts::ScreenRoom(dialog).width();
    const auto widen = [&](qint64 granted) {
        for (int i = 0; i < wishes.size(); ++i)
            wishes[i].first->setMinimumWidth(had[i] + int(more[i] * granted / wanted));
        // A new minimum reaches the dialog's layout one widget at a time, through events the
        // loop hands out later (the page, the tab control, the dialog each keep the size they
        // last measured): in a dialog already shown, the dialog would be measured as it was.
        // Every level between the controls and the dialog measures afresh now.
        for (const auto& [w, wish] : wishes)
            for (QWidget* p = w; p && p != dialog; p = p->parentWidget()) {
                p->updateGeometry();
                if (p->layout()) p->layout()->invalidate();
            }
        dialog->layout()->invalidate();
        return dialog->layout()->totalMinimumSize().width();
    };
    // The controls seldom decide the dialog's width alone (a neighbour in the same column may
    // be as wide), so the granted widening is narrowed until the dialog fits.
    qint64 granted = wanted;
    for (int need = widen(granted); need > room && granted > 0; need = widen(granted))
        granted = std::max<qint64>(0, granted - (need - room));
    FitToLayout(dialog);
    DialogParts::KeepOnScreen(dialog);
}

void MakeFixed(QWidget* dialog, int widthTwips, int heightTwips) {
    dialog->setFixedSize(widthTwips / kTwips, heightTwips / kTwips);
    DialogParts::FixBorder(dialog);
    QFont f = dialog->font();
    f.setPointSizeF(kPoints);
    dialog->setFont(f);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect at,
                    bool isDefault) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    if (at.isValid()) {
        b->setProperty(kGivenPlace, at);
        DialogParts::FitCaption(b);
    }
    b->setAutoDefault(false);
    b->setDefault(isDefault);
    return b;
}

} // namespace DialogGeometry
