/*
 * Fills the game catalogue held by gData from a fixed table of rows, each giving a game's name,
 * whether it is one of the program's own games, and its deck size. InitCatalogue first registers
 * the product through InitCD, then hands the rows to SetGame in table order. A game's catalogue
 * number is never stored; it comes only from the row's place in kCatalogue. Inserting, removing or
 * moving a row therefore renumbers every game after it.
 */
#include "mFreecell.h"

#include "cData.h"

#include <iterator>

namespace mFreecell {
namespace {

// One catalogue entry; its number is the row's index in kCatalogue plus one, not a field.
struct CatalogueRow {
    const char* name;
    bool isOriginal; // one of our own games rather than a standard one
    int deck;        // 0 half (26 cards), 1 one (52), 2 two (104)
};

// Row n is catalogue number n + 1, which is also the game's rules topic and preview number.
// Alphabetical but for "Spidercells", which has always come before "Spider Freecell".
constexpr CatalogueRow kCatalogue[] = {
    {"Avenue", true, 1},                   // 1
    {"Baker's Game", false, 1},            // 2
    {"Baker's Spider", true, 1},           // 3
    {"Bastion", false, 1},                 // 4
    {"Bouquet", true, 1},                  // 5
    {"Carnival", true, 1},                 // 6
    {"Cascade", true, 1},                  // 7
    {"Color Cell", true, 1},               // 8
    {"Color Fantasy", true, 1},            // 9
    {"Cone Freecell", true, 1},            // 10
    {"Double Baker's Game", true, 2},      // 11
    {"Double Baker's Spider", true, 2},    // 12
    {"Double Bouquet", true, 2},           // 13
    {"Double Cascade", true, 2},           // 14
    {"Double Color Cell", true, 2},        // 15
    {"Double Color Fantasy", true, 2},     // 16
    {"Double Freecell", true, 2},          // 17
    {"Double Freecell AK", true, 2},       // 18
    {"Double Galaxy", true, 2},            // 19
    {"Double Klondike Freecell", true, 2}, // 20
    {"Double Majesty", true, 2},           // 21
    {"Double Spidercells", true, 2},       // 22
    {"Dream Fan", true, 1},                // 23
    {"Eight Off", false, 1},               // 24
    {"Fancell", true, 1},                  // 25
    {"Forecell", false, 1},                // 26
    {"Four Colors", false, 1},             // 27
    {"Freecell", false, 1},                // 28
    {"Freecell AK", true, 1},              // 29
    {"Freecell Reversed", true, 1},        // 30
    {"Freecell Two Suit", true, 1},        // 31
    {"Galaxy", true, 1},                   // 32
    {"Gazette", true, 1},                  // 33
    {"Klondike Freecell", true, 1},        // 34
    {"Little Gazette", true, 1},           // 35
    {"Luxury", true, 1},                   // 36
    {"Magic Freecell", true, 1},           // 37
    {"Majesty", true, 1},                  // 38
    {"Mania", true, 1},                    // 39
    {"Marine Drive", true, 1},             // 40
    {"Milligan Cell", false, 1},           // 41
    {"Mission", true, 1},                  // 42
    {"Oasis", true, 1},                    // 43
    {"Old Avenue", true, 1},               // 44
    {"Opera", true, 1},                    // 45
    {"Penguin", false, 1},                 // 46
    {"Petal", true, 1},                    // 47
    {"Scorpion Freecell", true, 1},        // 48
    {"SeaTowers", false, 1},               // 49
    {"SeeSaw", true, 1},                   // 50
    {"Seven By Four", false, 1},           // 51
    {"Simon Freecell", true, 1},           // 52
    {"Simple Carnival", true, 1},          // 53
    {"Simple Zodiac", true, 2},            // 54
    {"Spidercells", false, 1},             // 55
    {"Spider Freecell", true, 1},          // 56
    {"Stalactites", false, 1},             // 57
    {"Stripped Freecell", true, 0},        // 58
    {"Tuxedo", false, 1},                  // 59
    {"Two Cells", false, 1},               // 60
    {"Vertical Freecell", true, 1},        // 61
    {"Zodiac", true, 2},                   // 62
};

} // namespace

void InitCatalogue() {
    // The game count passed here is the table's own length, 62 rows, so it follows any row added
    // or removed.
    gData->InitCD(QStringLiteral("Orvane"), QStringLiteral("5.0"), int(std::size(kCatalogue)),
                  QStringLiteral("tavrel.chm"), QStringLiteral("vq"));
    // Pre-incremented before each SetGame, so the first row gets 1 and row n gets n + 1, matching
    // the numbers noted beside the rows.
    int gid = 0;
    // Rows are handed over in table order, so SetGame sees catalogue numbers rising from 1 without
    // gaps.
    for (const CatalogueRow& row : kCatalogue)
        gData->SetGame(++gid, QString::fromUtf8(row.name), row.isOriginal, row.deck);
}

} // namespace mFreecell
