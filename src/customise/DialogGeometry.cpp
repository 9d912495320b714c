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
    dialog->setFixedSize(Scaled(dialog->width(), k), Scaled(dialog->height(), k));
}

void FitToLayout(QWidget* dialog) {
    if (!dialog->layout()) return;
    dialog->layout()->invalidate();
    const QSize need = dialog->layout()->totalMinimumSize();
    dialog->setFixedSize(std::max(dialog->width(), need.width()),
                         std::max(dialog->height(), need.height()));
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
