#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGui/qrgb.h>

class QPainter;

// Every picture the program shows: card faces and backs, placeholders, game previews and the
// background material. Indices count from 1; each collection's size comes from its count.
// A picture handed out stays valid after the matching Free call, and a kind can be asked for
// again after it was freed.
class PictureProvider {
public:
    virtual ~PictureProvider() = default;

    // Card number 1..52: rank (n-1) mod 13 (Ace..King) of suit (n-1) div 13.
    virtual QPixmap GetCardFace(int card) = 0;
    // 0..12 the mark of that rank, 13 a foundation of goal type 13, 14 a plain empty place,
    // 15 a stock that cannot be redealt, 16 one that can.
    virtual QPixmap GetEmptyPic(int picture) = 0;
    // A preview of game Gid 1..62; 63 is the picture shown while no game is chosen.
    virtual QPixmap GetGamePreview(int gid) = 0;

    virtual QPixmap GetTexture(int index) = 0;
    virtual int GetTextureGroup(int index) = 0;
    // Element 0 is the number of groups as text, elements 1..n their names.
    virtual QStringList GetTextureGroups() = 0;
    virtual int GetTextureCount() = 0;

    // A back is 71 x 96 logical pixels.
    virtual QPixmap GetDeckBack(int index) = 0;
    virtual int GetDeckGroup(int index) = 0;
    virtual QStringList GetDeckGroups() = 0;
    virtual int GetDeckCount() = 0;

    // Index 0 may be asked for as well.
    virtual QPixmap GetImage(int index) = 0;
    virtual QString GetImageName(int index) = 0;
    virtual int GetImageCount() = 0;

    virtual QString GetColorName(int index) = 0;
    virtual QRgb GetColorValue(int index) = 0;
    virtual int GetColorCount() = 0;

    // Can be saved as a bitmap file.
    virtual QImage GetDefaultImage() = 0;

    // Fills the whole rectangle, top edge to bottom edge.
    virtual void PaintGradient(QPainter& painter, const QRect& box, QRgb top, QRgb bottom) = 0;
    // Covers the whole rectangle with copies of the picture.
    virtual void PaintTiled(QPainter& painter, const QRect& box, const QPixmap& picture) = 0;

    virtual void FreeCardFaces() = 0;
    virtual void FreeEmptyPics() = 0;
    virtual void FreeGamePreviews() = 0;
    virtual void FreeBackgrounds() = 0;
};

// The one provider of the running program (set at start-up; tests may set a fake).
extern PictureProvider* gPictures;
