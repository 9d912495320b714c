#pragma once

#include "PictureProvider.h"

#include <QImage>
#include <QStringList>

namespace orvane::test {

// A picture provider with counts a test sets and plain pictures of the right sizes.
// Installs itself as gPictures while it lives (and puts back what was there before).
class FakePictureProvider : public PictureProvider {
public:
    FakePictureProvider();
    ~FakePictureProvider() override;

    void SetTextureCount(int n) { textures_ = n; }
    void SetColorCount(int n) { colors_ = n; }
    void SetImageCount(int n) { images_ = n; }
    void SetDeckCount(int n) { backs_ = n; }
    void SetDefaultImage(const QImage& image) { defaultImage_ = image; }
    // How often GetDefaultImage was asked for.
    int DefaultImageRequests() const { return defaultImageRequests_; }
    // The card faces ("face") and placeholders ("empty") asked for and the releases of each
    // ("free faces", "free empty"), in order.
    const QStringList& Calls() const { return calls_; }

    QPixmap GetCardFace(int card) override;
    QPixmap GetEmptyPic(int picture) override;
    QPixmap GetGamePreview(int gid) override;
    QPixmap GetTexture(int index) override;
    int GetTextureGroup(int index) override;
    QStringList GetTextureGroups() override;
    int GetTextureCount() override { return textures_; }
    QPixmap GetDeckBack(int index) override;
    int GetDeckGroup(int index) override;
    QStringList GetDeckGroups() override;
    int GetDeckCount() override { return backs_; }
    QPixmap GetImage(int index) override;
    QString GetImageName(int index) override;
    int GetImageCount() override { return images_; }
    QString GetColorName(int index) override;
    QRgb GetColorValue(int index) override;
    int GetColorCount() override { return colors_; }
    QImage GetDefaultImage() override;
    void PaintGradient(QPainter& painter, const QRect& box, QRgb top, QRgb bottom) override;
    void PaintTiled(QPainter& painter, const QRect& box, const QPixmap& picture) override;
    void FreeCardFaces() override { calls_ << QStringLiteral("free faces"); }
    void FreeEmptyPics() override { calls_ << QStringLiteral("free empty"); }
    void FreeGamePreviews() override {}
    void FreeBackgrounds() override {}

private:
    PictureProvider* previous_;
    int textures_ = 20;
    int colors_ = 20;
    int images_ = 10;
    int backs_ = 12;
    QImage defaultImage_;
    int defaultImageRequests_ = 0;
    QStringList calls_;
};

} // namespace orvane::test
