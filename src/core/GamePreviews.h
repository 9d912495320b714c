#pragma once

#include <QPixmap>
#include <QSize>

class PictureProvider;
class QtPictureProvider;

// The preview of a game in the selection dialog: the game's own deal of number 1, drawn small
// from the same card pictures the board shows, so it always matches the rules.
namespace GamePreviews {

// Game `gid` (1..62) at `logical` size and device pixel `ratio`, face-down cards showing back
// `backIndex`; a null pixmap for a number that is no game.
QPixmap Draw(int gid, QSize logical, qreal ratio, PictureProvider& pictures, int backIndex = 7);

// Makes these the previews of `provider`; `backIndex` is asked for at each drawing.
void Install(QtPictureProvider& provider, std::function<int()> backIndex = {});

} // namespace GamePreviews
