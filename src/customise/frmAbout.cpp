#include "frmAbout.h"

#include "DialogGeometry.h"
#include "PictureProvider.h"
#include "cData.h"
#include "cSound.h"
#include "mCustomize.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using DialogGeometry::Twips;

namespace {

// The product's picture: the player's card back under the four aces, fanned.
class ProductPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!gPictures) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF pivot(width() / 2.0, height() * 0.92);
        const QPixmap back = gPictures->GetDeckBack(mCustomize::GetDeckIndex());
        // Ace of each suit, from the left: the back first, under the others.
        const std::array<QPixmap, 5> cards{back, gPictures->GetCardFace(1),
                                           gPictures->GetCardFace(14), gPictures->GetCardFace(27),
                                           gPictures->GetCardFace(40)};
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].isNull()) continue;
            const QSizeF size = cards[i].deviceIndependentSize();
            p.save();
            p.translate(pivot);
            p.rotate(-36.0 + 18.0 * double(i));
            p.drawPixmap(QRectF(QPointF(-size.width() / 2, -size.height() - 12), size), cards[i],
                         QRectF(cards[i].rect()));
            p.restore();
        }
    }
};

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About..."));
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

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips(4800, 2880, 1095, 375));
    cmdOK->setDefault(true);
    QPalette blue = cmdOK->palette();
    blue.setColor(QPalette::Button, QColor(192, 192, 255));
    cmdOK->setPalette(blue);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    lblName->setText(gData ? gData->ProdName() : QString());
    if (gSound) gSound->About();
}
