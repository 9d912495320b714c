#include "TvxEmpty.h"

#include <QMouseEvent>
#include <QPainter>

TvxEmpty::TvxEmpty(QWidget* parent) : QWidget(parent) {
    resize(Width, Height);
}

void TvxEmpty::Pic(const QPixmap& mPic) {
    if (mPic.isNull()) return;
    picture_ = mPic;
    Refreshcard();
}

void TvxEmpty::SetMode(int NewValue) {
    mode_ = NewValue;
    Refreshcard();
}

void TvxEmpty::Refreshcard() {
    ++redraws_;
    update();
}

void TvxEmpty::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The place pictures are translucent so they show on any background; a place that has none
    // yet shows the window colour.
    if (picture_.isNull()) {
        p.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    p.drawPixmap(0, 0, picture_);
}

void TvxEmpty::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TvxEmpty::mouseReleaseEvent(QMouseEvent* event) {
    // A click: pressed and let go over the place.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit Click();
}
