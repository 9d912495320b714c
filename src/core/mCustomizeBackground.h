#pragma once

#include <QPixmap>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QTimer;

// The board's background: painting the stored one, a random one of the stored kind, and the
// timer that changes it. The board keeps what was painted on it between paintings; the board
// window attaches itself to receive that picture after every painting.
namespace mCustomize {

// The last colour scheme read: the top and the bottom colour of the board's gradient.
struct ColorScheme {
    qint16 TopR = 0, TopG = 0, TopB = 0, BotR = 0, BotG = 0, BotB = 0;
};

// `show` gets the board's picture (15480 x 11205 twips) after each painting; `timer` is the
// background change timer (tmrWallPaper), whose tick calls ChangeBackgroundRandom.
void AttachBoard(std::function<void(const QPixmap&)> show, QTimer* timer);
void DetachBoard();
// What the board shows now.
QPixmap BoardPicture();

// Paints the background the settings hold and sets the change timer.
void ApplyBackground();
// Paints a random item of the stored kind over the board, storing nothing.
void ChangeBackgroundRandom();
// The same with the draw `r` (0 <= r < 1) given.
void ChangeBackgroundWith(float r);
void SetWallpaperTimer();

void DrawTexture(int Index);
void DrawColor(int Index);
void DrawPicture(const QPixmap& Picture);
// A picture file, for a place of `covered` pixels. One larger than Qt decodes whole (a phone
// photo) is decoded scaled down to the smallest size that still covers that place. A null
// image when it can't be shown; then `why` says why, in a few words.
QImage ReadPictureFile(const QString& Path, const QSize& covered, QString* why = nullptr);
// A colour-scheme file is one short line; anything larger is not one.
inline constexpr qint64 MaxSchemeFileSize = 1024;
// The six numbers of a colour-scheme file, each kept within 0..255; no value when the file
// can't be read (a pipe, a device, too large) or holds no six numbers (cut short, or another
// kind of file): then `why` names the file and says what is wrong.
std::optional<ColorScheme> ReadSchemeFile(const QString& Path, QString* why = nullptr);
// False when the file is refused; then nothing is painted and SchemeColors stays.
bool DrawSchemeFile(const QString& Path, QString* why = nullptr);
const ColorScheme& SchemeColors();

} // namespace mCustomize
