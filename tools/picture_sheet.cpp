// Lays out one kind of the provider's pictures in a window, to look at them as a player would:
//   picture_sheet faces|ownfaces|backs|places|textures|images|previews|colors [ratio] [file.png]
// With a file name the sheet is also saved there.
#include "CardArt.h"
#include "QtPictureProvider.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class Sheet : public QWidget {
public:
    // The window is sized by running the layout without a painter, so the grid loop draws nothing
    // and only the sheet's total size comes back.
    Sheet(QString kind, QtPictureProvider& pictures) : kind_(std::move(kind)), pictures_(pictures) {
        setWindowTitle(QStringLiteral("Pictures: ") + kind_);
        resize(Layout(nullptr));
    }

protected:
    // Painting reuses the same layout as sizing, so the drawn cells always match the window size
    // set in the constructor.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Layout(&p);
    }

private:
    // Draws the sheet when given a painter; gives its size either way.
    QSize Layout(QPainter* p) {
        if (p) p->fillRect(rect(), QColor(0, 64, 0));
        const int gap = 6;
        // Cells go row by row, each offset by the gap. For faces, 52 cards in 13 columns give rows
        // = (52 + 12) / 13 = 4, and a width of 6 + 13 * (card width + 6).
        auto grid = [&](int count, int columns, QSize cell, auto&& draw) {
            for (int i = 0; i < count && p; ++i)
                draw(QRect(gap + (i % columns) * (cell.width() + gap),
                           gap + (i / columns) * (cell.height() + gap), cell.width(),
                           cell.height()),
                     i);
            // This rounds up, so a part-filled last row still gets room. A count of zero gives a
            // sheet only one gap high.
            const int rows = (count + columns - 1) / columns;
            return QSize(gap + columns * (cell.width() + gap), gap + rows * (cell.height() + gap));
        };
        const QSize card(CardArt::CardWidth, CardArt::CardHeight);
        if (kind_ == "faces" || kind_ == "ownfaces")
            return grid(52, 13, card, [&](QRect r, int i) {
                // Faces are fetched by numbers 1 to 52.
                p->drawPixmap(r.topLeft(), pictures_.GetCardFace(i + 1));
            });
        // Each back's cell is 16 pixels taller to hold a label line with the deck number and its
        // group name.
        if (kind_ == "backs")
            return grid(
                pictures_.GetDeckCount(), 8, QSize(card.width(), card.height() + 16),
                [&](QRect r, int i) {
                    p->drawPixmap(r.topLeft(), pictures_.GetDeckBack(i + 1));
                    p->setPen(Qt::white);
                    // Because r.bottom() is the cell's last pixel row, this rectangle covers the
                    // last 15 rows of the cell, inside the 16 added rows.
                    p->drawText(
                        QRect(r.left(), r.bottom() - 14, r.width(), 15), Qt::AlignCenter,
                        QStringLiteral("%1 %2").arg(i + 1).arg(
                            pictures_.GetDeckGroups().value(pictures_.GetDeckGroup(i + 1))));
                });
        // These 17 pictures are fetched from 0, not 1. Even and odd cells get different
        // backgrounds, so the picture is seen against two colors.
        if (kind_ == "places")
            return grid(17, 9, card, [&](QRect r, int i) {
                p->fillRect(r, i % 2 ? QColor(90, 60, 30) : QColor(0, 100, 40));
                p->drawPixmap(r.topLeft(), pictures_.GetEmptyPic(i));
            });
        if (kind_ == "textures")
            return grid(pictures_.GetTextureCount(), 4, QSize(300, 220), [&](QRect r, int i) {
                // Shifted so that a corner where four copies meet lies inside the cell, where
                // a seam would show.
                const QPixmap tile = pictures_.GetTexture(i + 1);
                // The pixmap's pixel size is divided by its ratio to get the size it is laid out
                // at.
                const QSize t = tile.size() / tile.devicePixelRatio();
                p->save();
                // The clip keeps the tiling out of the bottom 16 rows, which hold the label.
                p->setClipRect(r.adjusted(0, 0, 0, -16));
                // The rectangle is shifted back by the tile size less (150, 100) and grown by the
                // tile size. If tiles start at its top-left, a tile corner lands 150 right and 100
                // down from the cell's corner.
                pictures_.PaintTiled(
                    *p,
                    QRect(r.topLeft() - QPoint(t.width() - 150, t.height() - 100), r.size() + t),
                    tile);
                // Restoring removes the clip before the label is drawn.
                p->restore();
                p->setPen(Qt::white);
                p->drawText(
                    QRect(r.left(), r.bottom() - 14, r.width(), 15), Qt::AlignCenter,
                    QStringLiteral("%1 %2")
                        .arg(pictures_.GetTextureGroups().value(pictures_.GetTextureGroup(i + 1)))
                        .arg(i + 1));
            });
        // There is one more cell than GetImageCount() reports. Cell 0 is tiled, and the rest are
        // scaled into the cell above the label.
        if (kind_ == "images")
            return grid(pictures_.GetImageCount() + 1, 3, QSize(344, 265), [&](QRect r, int i) {
                const QPixmap pic = pictures_.GetImage(i);
                if (i == 0)
                    pictures_.PaintTiled(*p, r.adjusted(0, 0, 0, -16), pic);
                else
                    p->drawPixmap(r.adjusted(0, 0, 0, -16), pic);
                p->setPen(Qt::white);
                p->drawText(QRect(r.left(), r.bottom() - 14, r.width(), 15), Qt::AlignCenter,
                            pictures_.GetImageName(i));
            });
        if (kind_ == "previews")
            return grid(3, 3, QSize(243, 295), [&](QRect r, int i) {
                p->drawPixmap(r.topLeft(), pictures_.GetGamePreview(i == 0 ? 1 : i == 1 ? 62 : 63));
            });
        if (kind_ == "colors")
            return grid(pictures_.GetColorCount(), 6, QSize(150, 100), [&](QRect r, int i) {
                pictures_.PaintGradient(*p, r, pictures_.GetColorValue(i + 1), 0);
                p->setPen(Qt::white);
                p->drawText(r, Qt::AlignCenter, pictures_.GetColorName(i + 1));
            });
        // An unknown kind gives an empty 200 by 100 green window.
        return QSize(200, 100);
    }

    QString kind_;
    QtPictureProvider& pictures_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("faces");
    // With no ratio argument, or text that is not a number, the ratio is 0.
    const qreal ratio = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 0;
    // Own faces: a provider that finds no deck file.
    QtPictureProvider pictures =
        kind == "ownfaces" ? QtPictureProvider(QStringList{}) : QtPictureProvider();
    // The ratio is set before the sheet exists, so every picture it fetches is made with it.
    pictures.SetDevicePixelRatio(ratio);
    std::printf("deck: %s\n", qPrintable(pictures.DeckFile()));
    Sheet sheet(kind, pictures);
    if (argc > 3) {
        // grab() renders the sheet without showing it. The program then saves the picture and
        // exits without entering the event loop.
        const QPixmap shot = sheet.grab();
        shot.save(QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    sheet.show();
    return app.exec();
}
