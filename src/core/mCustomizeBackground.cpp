#include "mCustomizeBackground.h"

#include "BasicRandom.h"
#include "FileSystem.h"
#include "PictureProvider.h"
#include "Prompter.h"
#include "SceneArt.h"
#include "cData.h"
#include "cFunc.h"
#include "mCustomize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace mCustomize {

namespace {

constexpr int kBoardWidth = SceneArt::BoardWidth;
constexpr int kBoardHeight = SceneArt::BoardHeight;
const QColor kBoardColor(0, 64, 0); // what the board shows where nothing is painted

// The default background of a new player: colour 7 fading to black.
constexpr int kDefaultColor = 7;

constexpr int kCustomPictures = 0; // the list of the custom pictures

struct Board {
    QPixmap picture;
    std::function<void(const QPixmap&)> show;
    QTimer* timer = nullptr;
    ColorScheme scheme;
};

Board& TheBoard() {
    static Board board;
    return board;
}

qreal Ratio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// The board's picture, made (cleared) when there is none yet or the screen's ratio changed.
QPixmap& Picture() {
    QPixmap& p = TheBoard().picture;
    const qreal ratio = Ratio();
    if (p.isNull() || !qFuzzyCompare(p.devicePixelRatio(), ratio)) {
        p = QPixmap(QSize(std::lround(kBoardWidth * ratio), std::lround(kBoardHeight * ratio)));
        p.setDevicePixelRatio(ratio);
        p.fill(kBoardColor);
    }
    return p;
}

void Clear() {
    Picture().fill(kBoardColor);
}

void Show() {
    if (TheBoard().show) TheBoard().show(Picture());
}

template <typename F> void Paint(F&& draw) {
    QPainter painter(&Picture());
    draw(painter, QRect(0, 0, kBoardWidth, kBoardHeight));
}

// Paints the picture file; a file that exists but can't be shown gives the default background,
// so the board never ends up empty, and the player who chose it is told why. False when
// nothing was painted.
bool DrawPictureFile(const QString& path, bool fallBack) {
    if (!QFileInfo(path).isFile()) return false;
    const QSize board(std::lround(kBoardWidth * Ratio()), std::lround(kBoardHeight * Ratio()));
    QString why;
    const QImage picture = ReadPictureFile(path, board, &why);
    if (!picture.isNull()) {
        DrawPicture(QPixmap::fromImage(picture));
    } else if (fallBack) {
        DrawColor(kDefaultColor);
        Prompter::Current().Message(QStringLiteral("The picture %1 can't be shown: %2.\nThe "
                                                   "default background is shown instead.")
                                        .arg(QDir::toNativeSeparators(path), why),
                                    Prompter::Icon::Warning);
    } else {
        return false;
    }
    return true;
}

// The names of a folder's files matching `patterns`, sorted by name.
QStringList Files(const QString& folder, const QStringList& patterns) {
    if (folder.isEmpty()) return {};
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

int Pick(int count, float r) {
    return int(std::floor(count * double(r)));
}

} // namespace

void AttachBoard(std::function<void(const QPixmap&)> show, QTimer* timer) {
    TheBoard().show = std::move(show);
    TheBoard().timer = timer;
}

void DetachBoard() {
    TheBoard().show = nullptr;
    TheBoard().timer = nullptr;
}

QPixmap BoardPicture() {
    return Picture();
}

const ColorScheme& SchemeColors() {
    return TheBoard().scheme;
}

void DrawTexture(int Index) {
    if (!gPictures) return;
    const QPixmap tile = gPictures->GetTexture(Index);
    Paint([&](QPainter& p, const QRect& box) { gPictures->PaintTiled(p, box, tile); });
    Show();
}

void DrawColor(int Index) {
    if (!gPictures) return;
    const QRgb top = gPictures->GetColorValue(Index);
    const QRgb bottom = GetFadeIndex() != 0 ? qRgb(0, 0, 0) : top;
    Paint([&](QPainter& p, const QRect& box) { gPictures->PaintGradient(p, box, top, bottom); });
    Show();
}

void DrawPicture(const QPixmap& Picture) {
    if (Picture.isNull() || !gPictures) return;
    if (GetEnableTile() != 0) {
        Paint([&](QPainter& p, const QRect& box) { gPictures->PaintTiled(p, box, Picture); });
    } else {
        // At its own size in the middle; a larger picture is cut equally on both sides.
        const QSizeF size = QSizeF(Picture.size()) / Picture.devicePixelRatio();
        Paint([&](QPainter& p, const QRect& box) {
            p.drawPixmap(
                QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2),
                Picture);
        });
    }
    Show();
}

QImage ReadPictureFile(const QString& Path, const QSize& covered, QString* why) {
    const auto fail = [&](const QString& text) {
        if (why) *why = text;
        return QImage();
    };
    if (Path.isEmpty() || !QFileInfo(Path).isFile()) return fail(QStringLiteral("it is not there"));
    QImageReader reader(Path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Qt refuses to decode a picture whose pixels take more than its allocation limit; such a
    // picture is far larger than any board, so it is decoded at the size it is shown at.
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    const bool tooLarge =
        size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit;
    if (tooLarge && !covered.isEmpty()) {
        // The size is the file's; turned a quarter by its orientation, it covers the place
        // turned too.
        const bool turned =
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize place = turned ? covered.transposed() : covered;
        const double scale =
            std::max(double(place.width()) / size.width(), double(place.height()) / size.height());
        reader.setScaledSize(QSize(std::max(1, int(std::ceil(size.width() * scale))),
                                   std::max(1, int(std::ceil(size.height() * scale)))));
    }
    QImage image = reader.read();
    if (!image.isNull()) return image;
    if (tooLarge)
        return fail(QStringLiteral("it is too large (%1 × %2 pixels)")
                        .arg(size.width())
                        .arg(size.height()));
    if (reader.error() == QImageReader::UnsupportedFormatError)
        return fail(QStringLiteral("it is no picture the program can read"));
    return fail(QStringLiteral("it could not be read (%1)").arg(reader.errorString()));
}

std::optional<ColorScheme> ReadSchemeFile(const QString& Path, QString* why) {
    const auto fail = [&](const QString& text) {
        if (why) *why = text;
        return std::nullopt;
    };
    const FileRead read = ReadRegularFile(Path, MaxSchemeFileSize);
    if (!read.Bytes) return fail(read.Error);
    const QString shown = QDir::toNativeSeparators(Path);
    // Six whole numbers, apart by blanks, commas or line ends, as the scheme files are written.
    const QString text = QString::fromLatin1(*read.Bytes);
    const QStringList items =
        text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (items.size() < 6)
        return fail(QStringLiteral("%1 is not a colour scheme: it holds %2 of its six numbers.")
                        .arg(shown)
                        .arg(items.size()));
    qint16 v[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const int n = items[i].toInt(&ok);
        if (!ok) {
            // Digits too many for any number: a number all the same, far out of range.
            static const QRegularExpression digits(QStringLiteral("^[-+]?[0-9]+$"));
            const bool number = digits.match(items[i]).hasMatch();
            return fail((number
                             ? QStringLiteral("%1 is not a colour scheme: %2 is out of range (0 to "
                                              "255).")
                             : QStringLiteral("%1 is not a colour scheme: \"%2\" is not a whole "
                                              "number."))
                            .arg(shown, items[i].left(40)));
        }
        // A colour part a little outside its range counts as the nearest, as it always has.
        v[i] = qint16(std::clamp(n, 0, 255));
    }
    return ColorScheme{v[0], v[1], v[2], v[3], v[4], v[5]};
}

bool DrawSchemeFile(const QString& Path, QString* why) {
    const std::optional<ColorScheme> read = ReadSchemeFile(Path, why);
    if (!read) return false;
    const ColorScheme& c = TheBoard().scheme = *read;
    if (!gPictures) return true;
    Paint([&](QPainter& p, const QRect& box) {
        gPictures->PaintGradient(p, box, qRgb(c.TopR, c.TopG, c.TopB),
                                 qRgb(c.BotR, c.BotG, c.BotB));
    });
    Show();
    return true;
}

void ApplyBackground() {
    Clear();
    switch (GetBackIndex()) {
    case 0:
        DrawTexture(GetTextureIndex());
        break;
    case 1:
        DrawColor(GetColorIndex());
        break;
    case 2:
        if (gPictures) DrawPicture(gPictures->GetImage(GetImageIndex()));
        break;
    case 3: {
        // A damaged scheme file gives the default background, and the player is told which.
        QString why;
        if (!DrawSchemeFile(GetSchemeFile(), &why)) {
            DrawColor(kDefaultColor);
            Prompter::Current().Message(why, Prompter::Icon::Warning);
        }
        break;
    }
    case 4:
        DrawPictureFile(GetCustImageFile(), true);
        break;
    case 5:
        DrawPictureFile(GetImageFolderFile(), true);
        break;
    default:
        break;
    }
    Show();
    if (gPictures) gPictures->FreeBackgrounds();
    SetWallpaperTimer();
}

void ChangeBackgroundRandom() {
    // Its own generator: the deal's must never be moved on by a timer firing in between.
    static BasicRandom random;
    random.Randomize();
    ChangeBackgroundWith(random.Rnd());
}

void ChangeBackgroundWith(float r) {
    if (!gPictures) return;
    switch (GetBackIndex()) {
    case 0:
        DrawTexture(int(gPictures->GetTextureCount() * r) + 1);
        break;
    case 1:
        DrawColor(int(gPictures->GetColorCount() * r) + 1);
        break;
    case 2:
        DrawPicture(gPictures->GetImage(int(gPictures->GetImageCount() * r) + 1));
        break;
    case 3: {
        const QString folder = gData ? gData->SchemeFolder() : QString();
        // Every file of the folder: the schemes the program writes have no extension.
        const QStringList files = Files(folder, {QStringLiteral("*")});
        const int i = Pick(files.size(), r);
        if (i < files.size()) DrawSchemeFile(QDir(folder).filePath(files[i]));
        break;
    }
    case 4: {
        const QStringList list = gFunc ? gFunc->GetLIST(kCustomPictures) : QStringList();
        const int count = list.value(0).toInt();
        const int i = Pick(count, r) + 1;
        if (count > 0 && i < list.size()) DrawPictureFile(list[i], false);
        break;
    }
    case 5: {
        const QString folder = QFileInfo(GetImageFolderFile()).absolutePath();
        const QStringList files =
            Files(folder, {QStringLiteral("*.bmp"), QStringLiteral("*.gif"),
                           QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")});
        const int i = Pick(files.size(), r);
        if (i < files.size()) DrawPictureFile(QDir(folder).filePath(files[i]), false);
        break;
    }
    default:
        break;
    }
    // What was loaded for this painting is let go, as after any painting: a timer changing the
    // background every few seconds would otherwise gather every texture in memory.
    gPictures->FreeBackgrounds();
}

void SetWallpaperTimer() {
    QTimer* timer = TheBoard().timer;
    if (!timer) return;
    switch (GetWPTimerValue()) {
    case 1:
        timer->start(5000);
        break;
    case 2:
        timer->start(15000);
        break;
    case 3:
        timer->start(60000);
        break;
    case 0:
    case 4:
    case 5:
        timer->stop();
        break;
    default:
        break; // an unknown value leaves the timer as it is
    }
}

} // namespace mCustomize
