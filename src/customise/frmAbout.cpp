/*
 * Shows the About dialog: a fixed white box laid out in twips, with the product's name in a large
 * bold label, a sunken rule, a default OK button that accepts it, and a picture widget that fans
 * the player's card back and four card faces taken from the picture provider. The name comes from
 * the data object, and when a sound object exists its About call is made as the dialog is built.
 */
#include "frmAbout.h"

#include "DialogGeometry.h"
#include "PictureProvider.h"
#include "TvxCard.h"
#include "cData.h"
#include "cSound.h"
#include "mCustomize.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using DialogGeometry::Twips;

namespace {

constexpr qreal TvxCardWidth = TvxCard::Width;
constexpr qreal TvxCardHeight = TvxCard::Height;

// The product's picture: the player's card back under the four aces, fanned.
class ProductPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // With no picture provider nothing is painted, and the dialog's white shows through the
        // box.
        if (!gPictures) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        const QPixmap back = gPictures->GetDeckBack(mCustomize::GetDeckIndex());
        // Ace of each suit, from the left: the back first, under the others.
        const std::array<QPixmap, 5> cards{back, gPictures->GetCardFace(1),
                                           gPictures->GetCardFace(14), gPictures->GetCardFace(27),
                                           gPictures->GetCardFace(40)};
        // Cards of 0.8 of their size fanned about a point near the bottom fit inside the box.
        const QSizeF card = QSizeF(TvxCardWidth, TvxCardHeight) * 0.8;
        const QPointF pivot(width() / 2.0, height() - 6.0);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // A picture that can't be had is skipped, but its angle is still used up, so the fan
            // keeps a gap where it would be.
            if (cards[i].isNull()) continue;
            p.save();
            p.translate(pivot);
            // Each card turns 14 degrees more than the one before about the shared pivot: i from 0
            // to 4 gives −28, −14, 0, 14 and 28 degrees, so the back lies leftmost and, drawn
            // first, under the faces.
            p.rotate(-28.0 + 14.0 * double(i));
            // The card's bottom edge sits 4 pixels above the pivot and is centred on it, so each
            // turn swings the card about a point just under its bottom middle.
            p.drawPixmap(QRectF(QPointF(-card.width() / 2, -card.height() - 4), card), cards[i],
                         QRectF(cards[i].rect()));
            p.restore();
        }
    }
};

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About..."));
    // Also gives the dialog its 8.25-point font, which the children take; the name label gets its
    // 15.75-point bold font on the label itself.
    DialogGeometry::MakeFixed(this, 6105, 4080);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = new ProductPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Twips(120, 120, 1965, 1935));

    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setGeometry(Twips(2280, 240, 3495, 495));
    QFont big = lblName->font();
    big.setPointSizeF(15.75);
    big.setBold(true);
    lblName->setFont(big);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(Twips(120, 2505, 5880, 30));

    cmdOK = DialogGeometry::Button(this, "cmdOK", QStringLiteral("OK"),
                                   Twips(4800, 2880, 1095, 375), true);
    QPalette blue = cmdOK->palette();
    blue.setColor(QPalette::Button, QColor(192, 192, 255));
    cmdOK->setPalette(blue);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // With no data object the label stays empty.
    lblName->setText(gData ? gData->ProdName() : QString());
    // Comes last, once every control is placed and the name is set.
    DialogGeometry::FitToFont(this);
    if (gSound) gSound->About();
}
