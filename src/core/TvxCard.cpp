#include "TvxCard.h"

#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The same picture with every colour inverted; the transparent corners stay transparent.
QPixmap Inverted(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    image.invertPixels(QImage::InvertRgb);
    QPixmap inverted = QPixmap::fromImage(image);
    inverted.setDevicePixelRatio(picture.devicePixelRatio());
    return inverted;
}

} // namespace

TvxCard::TvxCard(QWidget* parent) : QWidget(parent) {
    resize(Width, Height);
    // Light grey shows only while the control has no picture: the cards' rounded corners let
    // the board through.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
}

void TvxCard::SetValue(int mSuit, int mNum, int mSuitPile) {
    suit_ = qint16(mSuit);
    num_ = qint16(mNum);
    suitpile_ = qint16(mSuitPile);
    Refreshcard();
}

void TvxCard::SetLoc(int Cell, int Pile, int Pos) {
    cell_ = qint16(Cell);
    pile_ = qint16(Pile);
    pos_ = qint16(Pos);
}

void TvxCard::DeckPic(const QPixmap& mPic) {
    if (mPic.isNull()) return;
    back_ = mPic;
    Refreshcard();
}

void TvxCard::MainPic(const QPixmap& mPic) {
    if (mPic.isNull()) return;
    face_ = mPic;
    Refreshcard();
}

void TvxCard::SetSelected(int NewValue) {
    if (qint16(NewValue) == selected_) return;
    selected_ = qint16(NewValue);
    Refreshcard();
}

void TvxCard::SetFaceMode(int NewValue) {
    if (NewValue == faceMode_) return;
    faceMode_ = NewValue;
    Refreshcard();
}

void TvxCard::Refreshcard() {
    ++redraws_;
    if (faceMode_ == 1)
        shown_ = back_;
    else
        shown_ = selected_ == -1 && !face_.isNull() ? Inverted(face_) : face_;
    update();
}

void TvxCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (shown_.isNull()) {
        p.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    p.drawPixmap(0, 0, shown_);
}

void TvxCard::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position() * kTwips;
    emit MouseDown(float(at.x()), float(at.y()));
}

void TvxCard::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position() * kTwips;
    emit MouseMove(float(at.x()), float(at.y()));
}

void TvxCard::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position() * kTwips;
    emit MouseUp(float(at.x()), float(at.y()));
}

void TvxCard::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers a second press within the double-click interval as this event instead of a
    // press, even on another card: it is a press all the same, or quick clicks would be lost.
    mousePressEvent(event);
    emit DblClick();
}
