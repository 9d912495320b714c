#pragma once

#include "PictureProvider.h"
#include "SvgDeck.h"

#include <QHash>
#include <QSize>
#include <functional>

// The program's picture provider: card faces from an SVG deck (or drawn by our own code when no
// deck file is installed), and backs, placeholders, textures, colours and pictures of our own.
// Everything is made on first request at the screen's device pixel ratio and kept per ratio,
// so start-up waits for nothing and a paint never renders a picture again. The cached pixmaps
// share their data with the ones handed out, so keeping them costs no extra memory.
class QtPictureProvider : public PictureProvider {
public:
    // Draws the preview of game `gid` (1..62) at `logical` size and device pixel `ratio`; a
    // null pixmap means "not available", and the provider shows a neutral picture instead.
    using PreviewSource = std::function<QPixmap(int gid, QSize logical, qreal ratio)>;

    QtPictureProvider();
    // A provider whose faces come from the decks found in `deckFolders` (tests).
    explicit QtPictureProvider(QStringList deckFolders);

    QPixmap GetCardFace(int card) override;
    QPixmap GetEmptyPic(int picture) override;
    QPixmap GetGamePreview(int gid) override;

    QPixmap GetTexture(int index) override;
    int GetTextureGroup(int index) override;
    QStringList GetTextureGroups() override;
    int GetTextureCount() override;

    QPixmap GetDeckBack(int index) override;
    int GetDeckGroup(int index) override;
    QStringList GetDeckGroups() override;
    int GetDeckCount() override;

    QPixmap GetImage(int index) override;
    QString GetImageName(int index) override;
    int GetImageCount() override;

    QString GetColorName(int index) override;
    QRgb GetColorValue(int index) override;
    int GetColorCount() override;

    QImage GetDefaultImage() override;

    void PaintGradient(QPainter& painter, const QRect& box, QRgb top, QRgb bottom) override;
    void PaintTiled(QPainter& painter, const QRect& box, const QPixmap& picture) override;

    // Faces stay rendered (the cards show them anyway); only the parsed deck file is dropped.
    void FreeCardFaces() override;
    void FreeEmptyPics() override;
    void FreeGamePreviews() override;
    void FreeBackgrounds() override;

    // The source of the game previews, set at start-up by the layer that knows the games.
    void SetPreviewSource(PreviewSource source);
    // Pictures are made for this ratio; 0 (the default) follows the application's screens.
    void SetDevicePixelRatio(qreal ratio);
    qreal DevicePixelRatio() const;
    // The deck file the faces come from; "" when they are drawn by our own code.
    QString DeckFile() { return deck_.File(); }

private:
    enum class Kind : quint8 { Face, Place, Preview, Back, Texture, Image };
    QPixmap Cached(Kind kind, int index, const std::function<QPixmap(qreal)>& make);
    void Forget(Kind kind);

    SvgDeck deck_;
    PreviewSource previews_;
    qreal ratio_ = 0;
    QHash<quint64, QPixmap> cache_;
};
