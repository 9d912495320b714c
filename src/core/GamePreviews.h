#pragma once

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <functional>
#include <vector>

class PictureProvider;
class QtPictureProvider;

// The preview of a game in the selection dialog: the game's own deal of number 1, drawn small
// from the same card pictures the board shows, so it always matches the rules.
namespace GamePreviews {

// One picture of a preview: at `at` (twips on the board), the card face 1..52, 0 for a card's
// back, -1 for an empty place.
struct PreviewItem {
    QPoint at;
    int picture;
};
// What the deal of game `gid` shows, bottom to top, each card where the deal put it; empty for
// a number that is no game.
std::vector<PreviewItem> Layout(int gid);

// Game `gid` (1..62) at `logical` size and device pixel `ratio`, face-down cards showing back
// `backIndex`; a null pixmap for a number that is no game.
QPixmap Draw(int gid, QSize logical, qreal ratio, PictureProvider& pictures, int backIndex = 7);

// Makes these the previews of `provider`; `backIndex` is asked for at each drawing.
void Install(QtPictureProvider& provider, std::function<int()> backIndex = {});

} // namespace GamePreviews
