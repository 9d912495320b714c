#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

class QSvgRenderer;

// A card deck in one SVG file of the kind Debian's gnome-cards-data installs: one element per
// card, named "<suit>_<rank>" ("spade_1" .. "diamond_king"). The file is found and parsed on the
// first face asked for, so start-up never waits for it.
class SvgDeck {
public:
    // `folders` are searched in order; in each, the decks of `preferred` come first, then any
    // other deck file there.
    explicit SvgDeck(QStringList folders = DefaultFolders(),
                     QStringList preferred = DefaultPreference());
    ~SvgDeck();
    SvgDeck(const SvgDeck&) = delete;
    SvgDeck& operator=(const SvgDeck&) = delete;

    // The face of card 1..52 (suit order spades, hearts, clubs, diamonds) at `ratio`; a null
    // pixmap when no usable deck file was found.
    QPixmap Face(int card, qreal ratio);
    // The file in use ("" when none was found); finds it when not done yet.
    QString File();
    // Drops the parsed document; the next face parses the file again.
    void Release();

    static QStringList DefaultFolders();
    // The decks that stay clearest at 71 x 96 pixels: large indices, a card shape close to ours.
    static QStringList DefaultPreference();
    // The element of card 1..52 in such a file.
    static QString ElementId(int card);

private:
    bool Load();

    QStringList folders_;
    QStringList preferred_;
    QString file_;
    bool searched_ = false;
    std::unique_ptr<QSvgRenderer> renderer_;
};
