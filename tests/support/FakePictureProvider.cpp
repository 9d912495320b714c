/*
 * Serves one-colour pictures of fixed sizes: the constructor puts this object into gPictures and
 * keeps what it replaced, and the destructor puts that back, so nested providers must end in
 * reverse order of their making. Card faces and placeholders are logged in calls_ as they are
 * asked for, and default-image requests are counted.
 */
#include "FakePictureProvider.h"

#include <QPainter>

namespace orvane::test {
namespace {
QPixmap Plain(int w, int h, QRgb colour) {
    QPixmap p(w, h);
    p.fill(QColor::fromRgb(colour));
    return p;
}
} // namespace

// previous_ reads gPictures before the body overwrites it, which is what lets the destructor
// restore it.
FakePictureProvider::FakePictureProvider() : previous_(gPictures) {
    // An 8 by 8 image unless a test calls SetDefaultImage.
    defaultImage_ = QImage(8, 8, QImage::Format_RGB32);
    defaultImage_.fill(qRgb(0, 96, 0));
    gPictures = this;
}

FakePictureProvider::~FakePictureProvider() {
    gPictures = previous_;
}

// Every card face is the same 71 by 96 white pixmap, whatever the card.
QPixmap FakePictureProvider::GetCardFace(int) {
    calls_ << QStringLiteral("face");
    return Plain(71, 96, qRgb(255, 255, 255));
}
QPixmap FakePictureProvider::GetEmptyPic(int) {
    calls_ << QStringLiteral("empty");
    return Plain(71, 96, qRgb(0, 64, 0));
}
QPixmap FakePictureProvider::GetGamePreview(int) {
    return Plain(160, 120, qRgb(0, 128, 0));
}
QPixmap FakePictureProvider::GetTexture(int) {
    return Plain(32, 32, qRgb(96, 64, 32));
}
// Every index is in group 1, the first name GetTextureGroups lists.
int FakePictureProvider::GetTextureGroup(int) {
    return 1;
}
QStringList FakePictureProvider::GetTextureGroups() {
    return {QStringLiteral("1"), QStringLiteral("All")};
}
QPixmap FakePictureProvider::GetDeckBack(int) {
    return Plain(71, 96, qRgb(0, 0, 160));
}
int FakePictureProvider::GetDeckGroup(int) {
    return 1;
}
QStringList FakePictureProvider::GetDeckGroups() {
    return {QStringLiteral("1"), QStringLiteral("All")};
}
QPixmap FakePictureProvider::GetImage(int) {
    return Plain(64, 48, qRgb(128, 128, 160));
}
QString FakePictureProvider::GetImageName(int index) {
    return QStringLiteral("Picture %1").arg(index);
}
QString FakePictureProvider::GetColorName(int index) {
    return QStringLiteral("Colour %1").arg(index);
}
// Only red varies, as the index modulo 256: index 300 gives qRgb(44, 0, 0).
QRgb FakePictureProvider::GetColorValue(int index) {
    return qRgb(index % 256, 0, 0);
}

QImage FakePictureProvider::GetDefaultImage() {
    ++defaultImageRequests_;
    return defaultImage_;
}

// The bottom colour is ignored, so the box is filled flat with the top colour.
void FakePictureProvider::PaintGradient(QPainter& painter, const QRect& box, QRgb top, QRgb) {
    painter.fillRect(box, QColor::fromRgb(top));
}

void FakePictureProvider::PaintTiled(QPainter& painter, const QRect& box, const QPixmap& picture) {
    painter.drawTiledPixmap(box, picture);
}

} // namespace orvane::test
