#include "GamePreviews.h"

#include "BoardView.h"
#include "PictureCanvas.h"
#include "QtPictureProvider.h"
#include "Twips.h"
#include "cEngine.h"
#include "cGames.h"
#include "mStart.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace GamePreviews {

namespace {

constexpr int kCardWidth = 71, kCardHeight = 96;

// What the deal shows, as the board would show it: each card at the place and with the face
// the deal reported last, in the order the cards came to the front, over the placeholders.
// Places are taken from the reports rather than worked out again afterwards, because a
// face-down tableau card's place depends on the cards that lay below it when it was dealt.
class DealView : public BoardView {
public:
    void BoardCleared() override {
        holders_.clear();
        cards_.clear();
        order_.clear();
    }
    void CardValueSet(int picId, int, int, int, int facePicture) override {
        cards_[picId].face = facePicture;
    }
    void CardPlaced(int picId, int, int, int, int x, int y, int, int faceMode) override {
        Card& c = cards_[picId];
        c.at = QPoint(x, y);
        c.down = faceMode != 0;
        order_.erase(std::remove(order_.begin(), order_.end(), picId), order_.end());
        order_.push_back(picId);
    }
    void FaceTurned(int picId, int faceMode) override { cards_[picId].down = faceMode != 0; }
    void PlaceholderShown(PlaceholderKind kind, int index, int, int, int x, int y) override {
        holders_[{int(kind), index}] = QPoint(x, y);
    }
    void SoundPlayed(TableSound) override {}
    void GameWon() override {}

    std::vector<PreviewItem> Items() const {
        std::vector<PreviewItem> items;
        for (const auto& [key, at] : holders_) items.push_back({at, -1});
        for (int id : order_) {
            const Card& c = cards_.at(id);
            items.push_back({c.at, c.down ? 0 : c.face});
        }
        return items;
    }

private:
    struct Card {
        QPoint at;
        int face = 0;
        bool down = false;
    };
    std::map<std::pair<int, int>, QPoint> holders_;
    std::map<int, Card> cards_;
    std::vector<int> order_;
};

QPointF Px(QPoint twips) {
    return QPointF(twips) / kTwips;
}

} // namespace

std::vector<PreviewItem> Layout(int gid) {
    const auto defs = mFreecell::GameDefs();
    if (gid < 1 || gid > int(defs.size())) return {};
    // A deal of its own, on a view of its own: the game in play is not touched. Loading a
    // definition resets the program-wide foundation base, so it is put back afterwards.
    cEngine engine;
    DealView view;
    engine.SetView(&view);
    const int goalBase = gGoalBase;
    const bool known =
        mFreecell::DefineGame(QString::fromLatin1(defs[gid - 1].Name), engine.Games());
    gGoalBase = goalBase;
    if (!known) return {};
    mStart::DealGame(engine, *GameNo::FromNumber(1));
    return view.Items();
}

QPixmap Draw(int gid, QSize logical, qreal ratio, PictureProvider& pictures, int backIndex) {
    if (logical.isEmpty()) return {};

    const std::vector<PreviewItem> items = Layout(gid);
    if (items.empty()) return {};

    QRectF bounds;
    for (const PreviewItem& i : items) bounds |= QRectF(Px(i.at), QSizeF(kCardWidth, kCardHeight));
    constexpr qreal margin = 8;
    const qreal scale = std::min({(logical.width() - 2 * margin) / bounds.width(),
                                  (logical.height() - 2 * margin) / bounds.height(), 0.5});
    const QPointF origin((logical.width() - bounds.width() * scale) / 2,
                         (logical.height() - bounds.height() * scale) / 2);
    const QSizeF card(kCardWidth * scale, kCardHeight * scale);
    const QSize physical = PictureCanvas::Physical(card.toSize().expandedTo(QSize(1, 1)), ratio);

    // Each picture is scaled down once per preview, smoothly, rather than per card.
    QHash<int, QPixmap> small;
    auto picture = [&](int n) -> const QPixmap& {
        auto it = small.find(n);
        if (it == small.end()) {
            QPixmap full = n < 0    ? pictures.GetEmptyPic(14)
                           : n == 0 ? pictures.GetDeckBack(backIndex)
                                    : pictures.GetCardFace(n);
            QPixmap scaled = full.isNull() ? full
                                           : full.scaled(physical, Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(ratio);
            it = small.insert(n, scaled);
        }
        return *it;
    };

    return PictureCanvas::Paint(
        logical, ratio,
        [&](QPainter& p) {
            QLinearGradient board(0, 0, 0, logical.height());
            board.setColorAt(0, QColor(0, 100, 42));
            board.setColorAt(1, QColor(0, 56, 22));
            p.fillRect(QRect(QPoint(0, 0), logical), board);
            for (const PreviewItem& i : items) {
                const QPointF to = origin + (Px(i.at) - bounds.topLeft()) * scale;
                const QPixmap& pm = picture(i.picture);
                p.drawPixmap(QRectF(to, card), pm, QRectF(pm.rect()));
            }
        },
        true);
}

void Install(QtPictureProvider& provider, std::function<int()> backIndex) {
    QtPictureProvider* pictures = &provider;
    provider.SetPreviewSource([pictures, backIndex](int gid, QSize logical, qreal ratio) {
        return Draw(gid, logical, ratio, *pictures, backIndex ? backIndex() : 7);
    });
}

} // namespace GamePreviews
