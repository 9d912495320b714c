#include "GamePreviews.h"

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
#include <vector>

namespace GamePreviews {

namespace {

constexpr int kCardWidth = 71, kCardHeight = 96;

struct Item {
    QPointF at;  // top left, logical board pixels
    int picture; // face number 1..52, 0 for the back, -1 for an empty place
};

// The places and cards of the deal, bottom to top.
std::vector<Item> Layout(const cEngine& e) {
    std::vector<Item> items;
    const cGames& g = e.Games();
    auto at = [&](int cell, int pile, int pos) {
        return QPointF(e.CordX(cell, pile, pos), e.CordY(cell, pile, pos)) / kTwips;
    };
    for (int cell = 0; cell < cEngine::CellCount; ++cell)
        for (int pile = 0; pile < std::min(g.Piles(cell), int(cEngine::PileCount)); ++pile)
            items.push_back({at(cell, pile, 0), -1});
    std::vector<int> cards;
    for (int id = 0; id < e.CardCount(); ++id)
        if (e.Card(id).OnBoard) cards.push_back(id);
    std::sort(cards.begin(), cards.end(), [&](int a, int b) {
        const CardState &x = e.Card(a), &y = e.Card(b);
        return std::tie(x.Cell, x.Pile, x.Pos) < std::tie(y.Cell, y.Pile, y.Pos);
    });
    for (int id : cards) {
        const CardState& c = e.Card(id);
        items.push_back(
            {at(c.Cell, c.Pile, c.Pos), c.FaceMode == FaceUp ? c.Suit * 13 + c.Num + 1 : 0});
    }
    return items;
}

} // namespace

QPixmap Draw(int gid, QSize logical, qreal ratio, PictureProvider& pictures, int backIndex) {
    const auto defs = mFreecell::GameDefs();
    if (gid < 1 || gid > int(defs.size()) || logical.isEmpty()) return {};

    // A deal of its own, with no board attached: the game in play is not touched. Loading a
    // definition resets the program-wide foundation base, so it is put back afterwards.
    cEngine engine;
    const int goalBase = gGoalBase;
    const bool known =
        mFreecell::DefineGame(QString::fromLatin1(defs[gid - 1].Name), engine.Games());
    gGoalBase = goalBase;
    if (!known) return {};
    mStart::DealGame(engine, *GameNo::FromNumber(1));
    const std::vector<Item> items = Layout(engine);
    if (items.empty()) return {};

    QRectF bounds;
    for (const Item& i : items) bounds |= QRectF(i.at, QSizeF(kCardWidth, kCardHeight));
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
            for (const Item& i : items) {
                const QPointF to = origin + (i.at - bounds.topLeft()) * scale;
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
