/*
 * Implements the picture provider by drawing pictures in code through PictureCanvas and the art
 * modules; card faces come from the deck folders when those supply one. Each picture is made once
 * per kind, index and device pixel ratio and is kept in cache_. FreeCardFaces releases the deck,
 * and the other Free calls drop their kinds from the cache so that the next request draws them
 * again. Indices for faces, places, textures, backs and images are checked against each module's
 * count, and an out-of-range index gives a null pixmap. The ratio is the one SetDevicePixelRatio
 * set, or else the application's.
 */
#include "QtPictureProvider.h"

#include "BackArt.h"
#include "BoardArt.h"
#include "CardArt.h"
#include "PictureCanvas.h"
#include "SceneArt.h"
#include "TextureArt.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <array>
#include <cmath>

namespace {

struct NamedColor {
    const char* name;
    QRgb value;
};

// Colour 7 is the board a new player sees: card-table green, fading to black.
constexpr std::array<NamedColor, 18> kColors = {{
    {"Midnight Blue", 0xFF1A2A6C},
    {"Royal Blue", 0xFF2850B4},
    {"Steel Blue", 0xFF4682B4},
    {"Teal", 0xFF00808A},
    {"Sea Green", 0xFF2E8B57},
    {"Olive", 0xFF6B7A1E},
    {"Card Table Green", 0xFF007A33},
    {"Forest Green", 0xFF1F5A2A},
    {"Emerald", 0xFF10A05A},
    {"Burgundy", 0xFF7A1430},
    {"Crimson", 0xFFB01E32},
    {"Terracotta", 0xFFB65A3A},
    {"Chocolate", 0xFF5A3620},
    {"Amber", 0xFFC88A10},
    {"Purple", 0xFF5A2A8A},
    {"Plum", 0xFF8A4A7A},
    {"Slate Grey", 0xFF56606C},
    {"Charcoal", 0xFF2A2C30},
}};

// A list of group names as the callers take it: element 0 the number of groups.
QStringList Counted(QStringList names) {
    // Two names a and b become "2", a, b.
    names.prepend(QString::number(names.size()));
    return names;
}

QPixmap CardSized(qreal ratio, const PictureCanvas::Drawing& draw) {
    // Draws on a card-sized canvas of CardWidth x CardHeight logical pixels.
    return PictureCanvas::Paint(QSize(CardArt::CardWidth, CardArt::CardHeight), ratio, draw);
}

QColor Opaque(QRgb c) {
    // The alpha byte is dropped, so every colour draws fully opaque.
    return QColor(qRed(c), qGreen(c), qBlue(c));
}

} // namespace

QtPictureProvider::QtPictureProvider() = default;

QtPictureProvider::QtPictureProvider(QStringList deckFolders) : deck_(std::move(deckFolders)) {}

void QtPictureProvider::SetPreviewSource(PreviewSource source) {
    previews_ = std::move(source);
    // Previews drawn from the old source must not be handed out again.
    Forget(Kind::Preview);
}

void QtPictureProvider::SetDevicePixelRatio(qreal ratio) {
    // Zero or a negative value clears the setting, so DevicePixelRatio falls back to the
    // application's ratio.
    ratio_ = ratio > 0 ? ratio : 0;
}

qreal QtPictureProvider::DevicePixelRatio() const {
    if (ratio_ > 0) return ratio_;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap QtPictureProvider::Cached(Kind kind, int index, const std::function<QPixmap(qreal)>& make) {
    const qreal ratio = DevicePixelRatio();
    // The kind goes in the top byte, the ratio in hundredths above bit 32, and the index in the
    // low 32 bits. Ratio 1.5 with index 7 gives 150 above and 7 below, so a changed ratio makes
    // new entries instead of reusing the old ones.
    const quint64 key =
        (quint64(kind) << 56) | (quint64(std::lround(ratio * 100)) << 32) | quint32(index);
    auto it = cache_.constFind(key);
    if (it != cache_.constEnd()) return *it;
    QPixmap made = make(ratio);
    // A null result is not cached, so a failed draw is tried again on the next request.
    if (!made.isNull()) cache_.insert(key, made);
    return made;
}

void QtPictureProvider::Forget(Kind kind) {
    for (auto it = cache_.begin(); it != cache_.end();)
        it = (it.key() >> 56) == quint64(kind) ? cache_.erase(it) : std::next(it);
}

QPixmap QtPictureProvider::GetCardFace(int card) {
    // Valid cards run from 1 to SuitCount x RankCount.
    if (card < 1 || card > CardArt::SuitCount * CardArt::RankCount) return {};
    return Cached(Kind::Face, card, [&](qreal ratio) {
        // A face from the deck folders is used first; the card is drawn only when the deck gives
        // none.
        QPixmap face = deck_.Face(card, ratio);
        if (face.isNull())
            face = CardSized(ratio, [card](QPainter& p) { CardArt::DrawFace(p, card); });
        return face;
    });
}

QPixmap QtPictureProvider::GetEmptyPic(int picture) {
    if (picture < 0 || picture >= BoardArt::PlaceCount) return {};
    return Cached(Kind::Place, picture, [picture](qreal ratio) {
        return CardSized(ratio, [picture](QPainter& p) { BoardArt::DrawPlace(p, picture); });
    });
}

QPixmap QtPictureProvider::GetGamePreview(int gid) {
    // Anything but a catalogue game shows the picture of no game chosen (63).
    const int key = gid >= 1 && gid <= 62 ? gid : 63;
    return Cached(Kind::Preview, key, [&](qreal ratio) {
        QPixmap preview;
        // Only a catalogue game asks the preview source, and only when one is set; 63 always takes
        // the drawn picture.
        if (key != 63 && previews_) preview = previews_(key, BoardArt::PreviewSize, ratio);
        if (preview.isNull())
            preview = PictureCanvas::Paint(
                BoardArt::PreviewSize, ratio,
                key == 63 ? BoardArt::DrawNoGamePreview : BoardArt::DrawNeutralPreview, true);
        return preview;
    });
}

QPixmap QtPictureProvider::GetTexture(int index) {
    if (index < 1 || index > TextureArt::Count()) return {};
    return Cached(Kind::Texture, index, [index](qreal ratio) {
        QPixmap tile = QPixmap::fromImage(TextureArt::Tile(index, ratio));
        // The tile is tagged with the ratio it was drawn at, so it paints at logical size.
        tile.setDevicePixelRatio(ratio);
        return tile;
    });
}

int QtPictureProvider::GetTextureGroup(int index) {
    return TextureArt::Group(index);
}

QStringList QtPictureProvider::GetTextureGroups() {
    return Counted(TextureArt::GroupNames());
}

int QtPictureProvider::GetTextureCount() {
    return TextureArt::Count();
}

QPixmap QtPictureProvider::GetDeckBack(int index) {
    if (index < 1 || index > BackArt::Count()) return {};
    return Cached(Kind::Back, index, [index](qreal ratio) {
        return CardSized(ratio, [index](QPainter& p) { BackArt::Draw(p, index); });
    });
}

int QtPictureProvider::GetDeckGroup(int index) {
    return BackArt::Group(index);
}

QStringList QtPictureProvider::GetDeckGroups() {
    return Counted(BackArt::GroupNames());
}

int QtPictureProvider::GetDeckCount() {
    return BackArt::Count();
}

QPixmap QtPictureProvider::GetImage(int index) {
    if (index < 0 || index > SceneArt::Count()) return {};
    return Cached(Kind::Image, index, [index](qreal ratio) {
        // Picture 0 is the default picture, the one a new player's own-picture setting shows.
        if (index == 0) return QPixmap::fromImage(SceneArt::DefaultPicture());
        // Other pictures are drawn at the ratio and tagged with it, like the textures.
        QPixmap picture = QPixmap::fromImage(SceneArt::Picture(index, ratio));
        picture.setDevicePixelRatio(ratio);
        return picture;
    });
}

QString QtPictureProvider::GetImageName(int index) {
    // Index 0 is named here rather than by SceneArt.
    return index == 0 ? QStringLiteral("Default") : SceneArt::Name(index);
}

int QtPictureProvider::GetImageCount() {
    return SceneArt::Count();
}

QString QtPictureProvider::GetColorName(int index) {
    // Indices count from 1, so index 1 is kColors[0]; an index out of range gives an empty name.
    return index >= 1 && index <= GetColorCount() ? QString::fromLatin1(kColors[index - 1].name)
                                                  : QString();
}

QRgb QtPictureProvider::GetColorValue(int index) {
    // An index out of range gives black.
    return index >= 1 && index <= GetColorCount() ? kColors[index - 1].value : qRgb(0, 0, 0);
}

int QtPictureProvider::GetColorCount() {
    return int(kColors.size());
}

QImage QtPictureProvider::GetDefaultImage() {
    return SceneArt::DefaultPicture();
}

void QtPictureProvider::PaintGradient(QPainter& painter, const QRect& box, QRgb top, QRgb bottom) {
    // Colours are plain RGB: black is 0, whatever its alpha byte says.
    if ((top & 0xFFFFFF) == (bottom & 0xFFFFFF)) {
        painter.fillRect(box, Opaque(top));
        return;
    }
    // The gradient ends at top + height, one row past box.bottom(), along the left edge, so it
    // runs vertically over the whole box.
    QLinearGradient gradient(box.topLeft(), QPointF(box.left(), box.top() + box.height()));
    gradient.setColorAt(0, Opaque(top));
    gradient.setColorAt(1, Opaque(bottom));
    painter.fillRect(box, gradient);
}

void QtPictureProvider::PaintTiled(QPainter& painter, const QRect& box, const QPixmap& picture) {
    // Nothing is painted for a null picture or an empty box.
    if (picture.isNull() || box.isEmpty()) return;
    painter.drawTiledPixmap(box, picture);
}

void QtPictureProvider::FreeCardFaces() {
    // Faces are released through the deck rather than the cache.
    deck_.Release();
}

void QtPictureProvider::FreeEmptyPics() {
    Forget(Kind::Place);
}

void QtPictureProvider::FreeGamePreviews() {
    Forget(Kind::Preview);
}

void QtPictureProvider::FreeBackgrounds() {
    // Backgrounds cover both textures and images, so both kinds are dropped.
    Forget(Kind::Texture);
    Forget(Kind::Image);
}
