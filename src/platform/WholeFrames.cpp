#include "WholeFrames.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cmath>

namespace {

// Whether a frame line drawn at `line` (in the window's pixels) falls in the second half of a
// device pixel, where it is not drawn.
bool Lost(int line, qreal scale) {
    const qreal at = line * scale;
    return at - std::floor(at) >= 0.5 - 1e-6;
}

// How many pixels a view ending with its frame line at `line` is made shorter to draw it.
int Short(int line, qreal scale) {
    int less = 0;
    while (less < 4 && Lost(line - less, scale)) ++less;
    return less < 4 ? less : 0;
}

} // namespace

void WholeFrames::Install() {
    static WholeFrames* watcher = nullptr;
    if (watcher || !qApp) return;
    watcher = new WholeFrames;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

void WholeFrames::Fit(QAbstractScrollArea* area) {
    if (!area || area->frameWidth() == 0 || area->isWindow()) return;
    const qreal scale = area->devicePixelRatioF();
    if (qFuzzyCompare(scale, std::round(scale))) return;
    // A pixel or two less of the room its layout gave it, which nothing else takes: the next
    // layout gives the view its room again, and it is fitted again then. A view laid out at
    // its least size takes a least size that much smaller, and its layout follows.
    const QRect at(area->mapTo(area->window(), QPoint(0, 0)), area->size());
    const int narrower = Short(at.right(), scale), lower = Short(at.bottom(), scale);
    if ((narrower == 0 && lower == 0) || area->width() <= 2 * narrower ||
        area->height() <= 2 * lower)
        return;
    const QSize fitted = area->size() - QSize(narrower, lower);
    const QSize least = area->minimumSize();
    if (least.width() > fitted.width() || least.height() > fitted.height())
        area->setMinimumSize(least.boundedTo(fitted));
    area->resize(fitted);
}

bool WholeFrames::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
        break;
    default:
        return false;
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(watched)) {
        Fit(area);
    } else if (watched->isWidgetType() && !watched->children().isEmpty()) {
        // A box or page that a layout moves carries its views with it; a window's own move
        // changes nothing within it.
        const auto* w = static_cast<QWidget*>(watched);
        if (!(w->isWindow() && event->type() == QEvent::Move))
            for (auto* area : w->findChildren<QAbstractScrollArea*>()) Fit(area);
    }
    return false;
}
