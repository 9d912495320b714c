/*
 * Finds, checks and draws a card deck stored in one SVG file, and does so only when first needed.
 * Load gathers candidate files from each folder in order: the preferred names first, with .svgz
 * tried before .svg, then every other deck file sorted by name. It keeps the first file whose
 * renderer holds all 52 card elements. Face and File both go through Load, so whichever is called
 * first pays for the search. Release drops only the parsed renderer, so the remembered file is the
 * first candidate on the next Load.
 */
#include "SvgDeck.h"

#include "CardArt.h"
#include "PictureCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

namespace {

constexpr const char* kSuitNames[CardArt::SuitCount] = {"spade", "heart", "club", "diamond"};
constexpr const char* kRankNames[CardArt::RankCount] = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                                        "8", "9", "10", "jack", "queen", "king"};

// A file counts only if it parses and has all 52 elements, so a partial deck is skipped and Face
// never gets a missing element for some cards.
bool HasEveryCard(QSvgRenderer& renderer) {
    if (!renderer.isValid()) return false;
    for (int card = 1; card <= CardArt::SuitCount * CardArt::RankCount; ++card)
        if (!renderer.elementExists(SvgDeck::ElementId(card))) return false;
    return true;
}

} // namespace

SvgDeck::SvgDeck(QStringList folders, QStringList preferred)
    : folders_(std::move(folders)), preferred_(std::move(preferred)) {}

SvgDeck::~SvgDeck() = default;

QStringList SvgDeck::DefaultFolders() {
    QStringList folders;
    for (const QString& base :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << base + QStringLiteral("/aisleriot/cards");
    const QString system = QStringLiteral("/usr/share/aisleriot/cards");
    if (!folders.contains(system)) folders << system;
    return folders;
}

QStringList SvgDeck::DefaultPreference() {
    return {QStringLiteral("tango"), QStringLiteral("anglo_modern"), QStringLiteral("plastic"),
            QStringLiteral("anglo"), QStringLiteral("paris"),        QStringLiteral("ornamental")};
}

// For example, card 27 gives (27 - 1) / 13 = 2, which is "club", and 26 % 13 = 0, which is "1", so
// the id is "club_1". Out-of-range cards give an empty id, which Face treats as no face.
QString SvgDeck::ElementId(int card) {
    if (card < 1 || card > CardArt::SuitCount * CardArt::RankCount) return {};
    return QStringLiteral("%1_%2").arg(QLatin1String(kSuitNames[(card - 1) / CardArt::RankCount]),
                                       QLatin1String(kRankNames[(card - 1) % CardArt::RankCount]));
}

bool SvgDeck::Load() {
    if (renderer_) return true;
    // After a search that found nothing, later calls return at once instead of scanning the
    // folders again.
    if (searched_ && file_.isEmpty()) return false;

    QStringList candidates;
    if (!file_.isEmpty()) candidates << file_;
    for (const QString& folder : folders_) {
        const QDir dir(folder);
        if (!dir.exists()) continue;
        for (const QString& name : preferred_)
            for (const char* ext : {".svgz", ".svg"})
                if (QFileInfo::exists(dir.filePath(name + QLatin1String(ext))))
                    candidates << dir.filePath(name + QLatin1String(ext));
        // Sorted by name, so the choice is the same on every run.
        for (const QString& name : dir.entryList(
                 {QStringLiteral("*.svgz"), QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
            candidates << dir.filePath(name);
    }
    searched_ = true;
    // A preferred deck also shows up in its folder's sorted listing. Removing duplicates keeps its
    // earlier, preferred place and avoids parsing the same file twice.
    candidates.removeDuplicates();
    for (const QString& path : candidates) {
        auto renderer = std::make_unique<QSvgRenderer>(path);
        if (HasEveryCard(*renderer)) {
            file_ = path;
            renderer_ = std::move(renderer);
            return true;
        }
    }
    // An empty file together with searched_ set is what makes the early return above skip further
    // searches.
    file_.clear();
    return false;
}

QPixmap SvgDeck::Face(int card, qreal ratio) {
    const QString id = ElementId(card);
    if (id.isEmpty() || !Load()) return {};
    return PictureCanvas::Paint(
        QSize(CardArt::CardWidth, CardArt::CardHeight), ratio, [&](QPainter& painter) {
            renderer_->render(&painter, id, QRectF(0, 0, CardArt::CardWidth, CardArt::CardHeight));
        });
}

QString SvgDeck::File() {
    Load();
    return file_;
}

void SvgDeck::Release() {
    renderer_.reset();
}
