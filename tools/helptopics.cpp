// Writes the help topics: one rules page per catalogue game, and the contents. The build runs it
// into the program folder's "help" folder. Every sentence of a rules page is worked out from the
// game's own definition (DefineGame and the getters of cGames), from the rules functions the
// game plays by (mFunc::IsInOrder, MaxMoveCards) and from real deals of the game (mStart), so a
// page can never tell other rules than the program enforces.
//
//   helptopics <folder>

#include "GameNo.h"
#include "HelpViewer.h"
#include "cData.h"
#include "cEngine.h"
#include "cGames.h"
#include "mFreecell.h"
#include "mFunc.h"
#include "mStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Words

const char* const kRank[13] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                               "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
const char* const kRanks[13] = {"Aces",   "Twos",  "Threes", "Fours", "Fives",  "Sixes", "Sevens",
                                "Eights", "Nines", "Tens",   "Jacks", "Queens", "Kings"};
const char* const kNumber[] = {"no",    "one",   "two",  "three", "four",   "five",   "six",
                               "seven", "eight", "nine", "ten",   "eleven", "twelve", "thirteen"};

// Takes a rank index from 0 (Ace) to 12 (King) and does no range check, so any other value reads
// outside kRank. Ranks and ARank follow the same rule.
QString Rank(int num) {
    return QString::fromLatin1(kRank[num]);
}
// Gives the plural rank word, with the same 0 to 12 index as Rank; 0 gives "Aces".
QString Ranks(int num) {
    return QString::fromLatin1(kRanks[num]);
}
// "an Ace", "an Eight", "a King".
QString ARank(int num) {
    // Index 0 (Ace) and index 7 (Eight) are the only rank words that start with a vowel sound, so
    // only they take "an". For example, 7 gives "an Eight" and 12 gives "a King".
    return (num == 0 || num == 7 ? QStringLiteral("an ") : QStringLiteral("a ")) + Rank(num);
}
// Small counts in words, as a player reads them; larger ones as figures.
QString Count(int n) {
    // Looks the count up in kNumber while it lies inside the table. For example, 0 gives "no", 13
    // gives "thirteen", and 14 or -1 fall back to "14" or "-1".
    return n >= 0 && n < int(std::size(kNumber)) ? QString::fromLatin1(kNumber[n])
                                                 : QString::number(n);
}
// Upper-cases only the first character, for a count that opens a sentence ("Two Aces start on
// them"). An empty string comes back unchanged.
QString Cap(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}
// Picks the singular form only when n is exactly 1. So 0 reads "no piles", 1 reads "one pile" and
// 20 reads "20 piles".
QString Plural(int n, const QString& one, const QString& many) {
    return Count(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}
// "a, b and c".
QString JoinAnd(const QStringList& items) {
    // Joins with commas and puts "and" before the last item. An empty list gives an empty string
    // and one item gives that item. For example, {"a","b","c"} becomes "a, b" followed by " and
    // c".
    if (items.size() <= 1) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

// ---------------------------------------------------------------------------------------------
// What a build order allows, found by asking the program's own card test.

enum class SuitRule { Same, SameColour, OtherColour, OtherSuit, SameColourOtherSuit, Any };

// Holds what DescribeOrder learned about one build order. When never or anyCard is set,
// DescribeOrder returns at once, so the other fields are left at their defaults and callers test
// those two flags first.
struct OrderWords {
    bool never = false;    // no card may go on another
    bool anyCard = false;  // any card on any card
    bool sameRank = false; // a card of equal rank
    bool down = false;     // the card on top one rank lower
    bool up = false;       // the card on top one rank higher
    SuitRule suit = SuitRule::Any;
    bool kingOnAce = false; // the wrap, building down
    bool aceOnKing = false; // the wrap, building up
};

// Asks the program's own card test whether the upper card may lie on the lower one. The lower card
// (the one underneath) comes first, as IsInOrder takes it.
bool Fits(int code, int akFlag, int lowerNum, int lowerSuit, int upperNum, int upperSuit) {
    return mFunc::IsInOrder(mFunc::RankSuit{lowerNum, lowerSuit},
                            mFunc::RankSuit{upperNum, upperSuit}, code, akFlag);
}

// Probes the order code with one fixed lower card, the Six (index 5) of suit 0. It tries a Five, a
// Seven and a Six of three suits on it, so the wording always matches what IsInOrder accepts.
OrderWords DescribeOrder(int code, int ak) {
    // The tableau or foundation AK value is turned into the flag IsInOrder expects, so the wrap
    // probes below can compare a test with this flag against one with flag 0.
    const int flag = mFunc::AKFlagOf(ak);
    // Against a Six of suit 0: a card of the same suit, of suit 2 (the same colour) and of
    // suit 1 (the other colour).
    const int suitOf[3] = {0, 2, 1};
    OrderWords w;
    // Tests three cards unrelated to the Six: a Ten (9) of suit 0, a Two (1) of suit 1 and a Six
    // of suit 2. If all three fit, the order is read as "any card on any card" and no further
    // probing is done.
    if (Fits(code, flag, 5, 0, 9, 0) && Fits(code, flag, 5, 0, 1, 1) &&
        Fits(code, flag, 5, 0, 5, 2)) {
        w.anyCard = true;
        return w;
    }
    // One entry per probed suit, in suitOf's order: the same suit, the same colour (suit 2) and
    // the other colour (suit 1). An entry is true when a Five, a Seven or a Six of that suit fits.
    bool suits[3] = {false, false, false};
    // For each suit, down tests a Five (4), up tests a Seven (6) and same tests a Six (5) on the
    // Six. The direction flags are OR-ed over all suits.
    for (int s = 0; s < 3; ++s) {
        const bool down = Fits(code, flag, 5, 0, 4, suitOf[s]);
        const bool up = Fits(code, flag, 5, 0, 6, suitOf[s]);
        const bool same = Fits(code, flag, 5, 0, 5, suitOf[s]);
        w.down |= down;
        w.up |= up;
        w.sameRank |= same;
        suits[s] = down || up || same;
    }
    // No card of any probed suit fits the Six, so the order allows no building at all.
    if (!suits[0] && !suits[1] && !suits[2]) {
        w.never = true;
        return w;
    }
    // Maps the fitting suits to a rule. All three give Any; same suit and same colour give
    // SameColour; the same suit alone gives Same; both other suits give OtherSuit; only the other
    // colour (suit 1) gives OtherColour. The last branch is reached only when just suit 2 fits,
    // giving SameColourOtherSuit.
    w.suit = suits[0] && suits[1] && suits[2] ? SuitRule::Any
             : suits[0] && suits[1]           ? SuitRule::SameColour
             : suits[0]                       ? SuitRule::Same
             : suits[1] && suits[2]           ? SuitRule::OtherSuit
             : suits[2]                       ? SuitRule::OtherColour
                                              : SuitRule::SameColourOtherSuit;
    // Picks a suit already known to fit, so the King-and-Ace probes below test the rank wrap and
    // not the suit rule.
    const int fitting = suits[0] ? 0 : suits[1] ? 2 : 1;
    // A wrap counts only when King-on-Ace or Ace-on-King passes with the game's flag but fails
    // with flag 0. That way an order that already accepts these cards for another reason, such as
    // any rank, is not reported as wrapping.
    w.kingOnAce = Fits(code, flag, 0, 0, 12, fitting) && !Fits(code, 0, 0, 0, 12, fitting);
    w.aceOnKing = Fits(code, flag, 12, 0, 0, fitting) && !Fits(code, 0, 12, 0, 0, fitting);
    return w;
}

// True for orders where a card may lie only on a card of its own rank, never one rank up or down.
// Callers word these orders separately from "build up/down".
bool OnlySameRank(const OrderWords& w) {
    return w.sameRank && !w.down && !w.up;
}

// "in alternating colours".
QString SuitPhrase(SuitRule r) {
    // Any breaks out of the switch to the shared fallback below, so a value outside the enum also
    // reads "regardless of suit".
    switch (r) {
    case SuitRule::Same:
        return QStringLiteral("in the same suit");
    case SuitRule::SameColour:
        return QStringLiteral("in the same colour");
    case SuitRule::OtherColour:
        return QStringLiteral("in alternating colours");
    case SuitRule::OtherSuit:
        return QStringLiteral("in a different suit");
    case SuitRule::SameColourOtherSuit:
        return QStringLiteral("in the other suit of the colour");
    case SuitRule::Any:
        break;
    }
    return QStringLiteral("regardless of suit");
}

// "and of the other colour", said of one card against another.
QString SuitOfCard(SuitRule r) {
    // Gives the same suit rules as SuitPhrase, but worded to follow a rank step about a single
    // card. Any gives ", of any suit".
    switch (r) {
    case SuitRule::Same:
        return QStringLiteral(" and of the same suit");
    case SuitRule::SameColour:
        return QStringLiteral(" and of the same colour");
    case SuitRule::OtherColour:
        return QStringLiteral(" and of the other colour");
    case SuitRule::OtherSuit:
        return QStringLiteral(" and of another suit");
    case SuitRule::SameColourOtherSuit:
        return QStringLiteral(" and of the other suit of the same colour");
    case SuitRule::Any:
        break;
    }
    return QStringLiteral(", of any suit");
}

// "down", "up", "up or down".
QString Direction(const OrderWords& w) {
    // When neither direction is set, this returns "up". Callers handle never, anyCard and
    // same-rank-only orders before they call it.
    if (w.down && w.up) return QStringLiteral("up or down");
    return w.down ? QStringLiteral("down") : QStringLiteral("up");
}

// How the card on top stands to the card below it: "one rank lower".
QString Step(const OrderWords& w) {
    // Describes the card on top relative to the card below, as run descriptions need. BuildRule
    // words its own step the other way round, from the card below.
    if (w.down && w.up) return QStringLiteral("one rank higher or lower");
    return w.down ? QStringLiteral("one rank lower") : QStringLiteral("one rank higher");
}

// Returns an empty string when the order does not wrap. Callers test isEmpty before adding the
// sentence.
QString Wrap(const OrderWords& w) {
    if (w.kingOnAce && w.aceOnKing)
        return QStringLiteral("The ranks go round: a King may also go on an Ace, and an Ace on a "
                              "King.");
    if (w.kingOnAce) return QStringLiteral("The ranks go round: a King may also go on an Ace.");
    if (w.aceOnKing) return QStringLiteral("The ranks go round: an Ace may also go on a King.");
    return QString();
}

// ---------------------------------------------------------------------------------------------
// The deal: what each area holds at the start, counted on real deals of the game.

struct Deal {
    // Cards in each tableau pile, in pile order. TableauSection reads these as its per-pile
    // counts.
    std::vector<int> cards;    // per tableau pile
    // Cards in each pile whose FaceMode is anything other than FaceUp. Together with cards this
    // gives the face-up count per pile.
    std::vector<int> faceDown; // per tableau pile
    // Set by CountDeal when the pile sizes of deals 2 to 4 differ from those of deal 1.
    bool random = false;       // the piles' sizes differ from deal to deal
    // Survives only when every tableau pile holds one suit in every sampled deal, and at least two
    // piles of two or more cards hold different suits.
    bool bySuit = false;       // every tableau pile holds one suit only
    int base = 0;              // foundation base cards
    int reserve = 0;           // cards dealt to the cells
    int waste = 0;             // cards dealt to the waste
    int stock = 0;             // cards left in the stock
    int tableau = 0;           // cards dealt to the tableau
};

// Builds a fresh engine for each deal, defines the game by name and deals the given number. The
// counts therefore come from the same dealing code that play uses, not from the definition.
Deal DealOnce(const QString& name, qint64 number) {
    cEngine engine;
    mFreecell::DefineGame(name, engine.Games());
    // The number is dereferenced without a check. It is only called with the small numbers 1 to 4
    // from CountDeal.
    mStart::DealGame(engine, *GameNo::FromNumber(number));
    const cGames& g = engine.Games();
    Deal d;
    // Adds GetTop + 1 for each pile of an area, which is the card count when GetTop is the top
    // card's position counted from 0.
    auto count = [&](int cell) {
        int n = 0;
        for (int p = 0; p < g.Piles(cell); ++p) n += engine.GetTop(cell, p) + 1;
        return n;
    };
    d.base = count(CellGoal);
    d.reserve = count(CellRes);
    d.waste = count(CellWaste);
    d.stock = count(CellStock);
    // Sorted by suit: every pile of one suit, and the piles of more than one suit between them
    // (so neither a one-suit deck nor piles of one card each count).
    d.bySuit = true;
    std::vector<int> suits;
    for (int p = 0; p < g.Piles(CellHome); ++p) {
        const int top = engine.GetTop(CellHome, p);
        int down = 0;
        for (int pos = 0; pos <= top; ++pos) {
            const CardState& c = engine.Card(engine.GetPicID(CellHome, p, pos));
            // Counts any card that is not FaceUp as face down.
            down += c.FaceMode != FaceUp ? 1 : 0;
            // Compares each card with the bottom card (position 0) of its pile. One stray card
            // anywhere clears bySuit for the whole deal.
            if (c.Suit != engine.Card(engine.GetPicID(CellHome, p, 0)).Suit) d.bySuit = false;
        }
        // Records a pile's suit only when the pile holds at least two cards (top above 0). A deal
        // of one-card piles therefore cannot pass as sorted by suit.
        if (top > 0) suits.push_back(engine.Card(engine.GetPicID(CellHome, p, 0)).Suit);
        d.cards.push_back(top + 1);
        d.faceDown.push_back(down);
        d.tableau += top + 1;
    }
    // Sorting and then unique counts the distinct suits among those piles. Fewer than two, as with
    // a one-suit deck, means the deal is not called sorted by suit.
    std::sort(suits.begin(), suits.end());
    if (std::unique(suits.begin(), suits.end()) - suits.begin() < 2) d.bySuit = false;
    return d;
}

// A few deals tell the fixed patterns from the one that draws each card's pile at random.
Deal CountDeal(const QString& name) {
    // Deal 1 gives the counts the page reports. Deals 2, 3 and 4 only check whether the layout is
    // fixed.
    Deal d = DealOnce(name, 1);
    for (qint64 number : {2, 3, 4}) {
        const Deal other = DealOnce(name, number);
        // Any difference in the per-pile sizes marks the deal as random. Face-down counts are not
        // compared.
        if (other.cards != d.cards) d.random = true;
        d.bySuit = d.bySuit && other.bySuit;
    }
    // Random piles cannot be sorted by suit, so the random wording in TableauSection wins.
    if (d.random) d.bySuit = false;
    return d;
}

// ---------------------------------------------------------------------------------------------
// The page of one game.

struct Game {
    // gid is the catalogue index starting at 1, used for the topic file name. original chooses the
    // "Original Games" or "Standard Games" heading and the kind line on the page.
    int gid = 0;
    QString name;
    bool original = false;
};

// Collects the HTML body of one page in order of calls. Headings and paragraphs are inserted
// unescaped, so callers pass text that is already HTML.
class Page {
public:
    void Heading(const QString& text) { html_ += QStringLiteral("<h3>%1</h3>\n").arg(text); }
    void Para(const QString& text) {
        // Empty text adds nothing, so a section that has nothing to say leaves no empty paragraph.
        if (!text.isEmpty()) html_ += QStringLiteral("<p>%1</p>\n").arg(text);
    }
    // A list in two columns, read down the first column and then the second, so that the
    // contents fit the help window without much scrolling.
    void Columns(const QStringList& items) {
        // The first column gets the extra item when the count is odd. For example, 5 links give 3
        // in the first column and 2 in the second.
        const qsizetype half = (items.size() + 1) / 2;
        html_ += QStringLiteral("<table width=\"100%\"><tr>\n");
        for (const QStringList& column : {items.mid(0, half), items.mid(half)}) {
            html_ += QStringLiteral("<td valign=\"top\" width=\"50%\"><ul>\n");
            for (const QString& i : column) html_ += QStringLiteral("<li>%1</li>\n").arg(i);
            html_ += QStringLiteral("</ul></td>\n");
        }
        html_ += QStringLiteral("</tr></table>\n");
    }
    void Raw(const QString& html) { html_ += html; }
    QString Html() const { return html_; }

private:
    QString html_;
};

// Only the title is escaped; the body is inserted as built. Passing both values to one arg call
// fills %1 and %2 in a single pass, so a "%" in the title is not substituted again.
QString Document(const QString& title, const QString& body) {
    return QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                          "<style>\nbody { font-family: sans-serif; }\n"
                          "h3 { margin-top: 12px; margin-bottom: 3px; }\n"
                          "p { margin-top: 2px; margin-bottom: 5px; }\n"
                          ".kind { color: #555555; }\n</style>\n</head>\n<body>\n%2</body>\n"
                          "</html>\n")
        .arg(title.toHtmlEscaped(), body);
}

// Every rules page opens with links to the contents page and to playing.html.
QString Nav() {
    return QStringLiteral("<p><a href=\"%1\">Contents</a> &nbsp;|&nbsp; "
                          "<a href=\"playing.html\">How to play</a></p>\n")
        .arg(HelpViewer::ContentsFileName());
}

// Gives true for an empty vector, because all_of never calls the lambda, and so never reads
// front().
bool AllEqual(const std::vector<int>& v) {
    return std::all_of(v.begin(), v.end(), [&](int x) { return x == v.front(); });
}

// "7, 7, 7, 7, 6, 6, 6 and 6".
QString List(const std::vector<int>& counts) {
    QStringList parts;
    for (int c : counts) parts << QString::number(c);
    return JoinAnd(parts);
}

// How the piles are counted on the board: across, down, or row by row.
QString PileOrderWords(const cGames& g) {
    // Div smaller than the pile count means the tableau is laid out in groups. PileOrder 3 counts
    // from the top, 2 counts row by row, and any other value counts from the left.
    const CellRecord& r = g.Record(CellHome);
    const bool groups = r.Div < r.Piles;
    switch (r.PileOrder) {
    case 3:
        return groups ? QStringLiteral("column by column, from the top")
                      : QStringLiteral("from the top");
    case 2:
        return QStringLiteral("row by row, from the left");
    default:
        return groups ? QStringLiteral("row by row, from the left")
                      : QStringLiteral("from left to right");
    }
}

QString CardsSection(const cGames& g) {
    // Only 104, 52 and 26 cards get a deck name; any other total is stated as a plain figure.
    const int n = g.TotalCards();
    QString deck = n == 104  ? QStringLiteral("Two decks: 104 cards.")
                   : n == 52 ? QStringLiteral("One deck: 52 cards.")
                   : n == 26 ? QStringLiteral("Half a deck: 26 cards, the 13 cards of two suits, "
                                              "one suit of each colour.")
                             : QStringLiteral("%1 cards.").arg(n);
    // Rounds down but gives at least one deck. So 26 cards count as one deck and 104 cards as two.
    const int decks = std::max(1, n / 52);
    // SuitType 1 gives two suits: with 52 cards each card appears twice, and with 104 cards
    // Count(4) gives "four times". SuitType 0 gives one suit: 104 / 13 gives "eight times".
    if (g.SuitType() == 1)
        deck += QStringLiteral(" The cards show only two suits, one of each colour, so every "
                               "card is there %1.")
                    .arg(decks == 1 ? QStringLiteral("twice") : Count(2 * decks) + " times");
    else if (g.SuitType() == 0)
        deck += QStringLiteral(" All the cards are of one suit, so every rank is there %1 times.")
                    .arg(Count(n / 13));
    return deck;
}

void TableauSection(Page& page, const cGames& g, const Deal& d) {
    // Checks the cases in order: sorted by suit, random piles, equal piles, and finally a list of
    // sizes. A sorted deal is therefore never described by its pile sizes.
    const int P = g.Piles(CellHome);
    QString text = QStringLiteral("The tableau has %1.").arg(Plural(P, "pile", "piles"));
    if (d.bySuit) {
        // Counts the piles that are not empty. With a by-suit deal these are the piles that each
        // received one suit.
        const int filled =
            int(std::count_if(d.cards.begin(), d.cards.end(), [](int c) { return c > 0; }));
        text += QStringLiteral(" The deal sorts the cards by suit: each of the first %1 piles "
                               "gets the 13 cards of one suit, in shuffled order")
                    .arg(Count(filled));
        text += filled < P
                    ? QStringLiteral(", and the other %1 start empty.").arg(Count(P - filled))
                    : QStringLiteral(".");
    } else if (d.random) {
        text += QStringLiteral(" %1 cards are dealt onto them one by one, each onto a pile chosen "
                               "at random, so the piles differ in size from deal to deal.")
                    .arg(d.tableau);
    } else if (AllEqual(d.cards)) {
        text += QStringLiteral(" %1 cards are dealt onto them, %2 to each pile.")
                    .arg(d.tableau)
                    .arg(Count(d.cards.front()));
    } else {
        text += QStringLiteral(" %1 cards are dealt onto them: piles of %2 cards, counted %3.")
                    .arg(d.tableau)
                    .arg(List(d.cards), PileOrderWords(g));
    }
    // The face-up cards of each pile are its cards less its face-down ones. They decide which of
    // the face-down sentences below fits.
    std::vector<int> up(P);
    for (int p = 0; p < P; ++p) up[p] = d.cards[p] - d.faceDown[p];
    std::vector<int> withDown;
    for (int p = 0; p < P; ++p)
        if (d.faceDown[p] > 0) withDown.push_back(p);
    if (withDown.empty()) {
        text += QStringLiteral(" They all lie face up.");
    } else {
        // The third case fits when the piles with face-down cards are exactly the first k piles,
        // all with the same count. For example, face-down counts 2,2,2,0,0 give {0,1,2}; its last
        // index 2 equals 3 - 1, so the page says "the bottom two cards of each of the first three
        // piles".
        if (AllEqual(up) && up.front() == 1)
            text += QStringLiteral(" Only the top card of each pile lies face up; the cards below "
                                   "it lie face down.");
        else if (AllEqual(up))
            text += QStringLiteral(" Only the top %1 cards of each pile lie face up; the cards "
                                   "below them lie face down.")
                        .arg(Count(up.front()));
        else if (withDown.back() == int(withDown.size()) - 1 &&
                 std::all_of(withDown.begin(), withDown.end(),
                             [&](int p) { return d.faceDown[p] == d.faceDown.front(); }))
            text += QStringLiteral(" The bottom %1 of each of the first %2 piles lie face down; "
                                   "all the other cards lie face up.")
                        .arg(Plural(d.faceDown.front(), "card", "cards"))
                        .arg(Count(int(withDown.size())));
        else
            text += QStringLiteral(" The bottom %1 cards of the piles lie face down; the others "
                                   "lie face up.")
                        .arg(List(d.faceDown));
        // Added only when at least one card starts face down, so all-face-up games do not mention
        // turning cards.
        text += QStringLiteral(" A face-down card turns face up as soon as the card on it is "
                               "moved away.");
    }
    page.Para(text);
}

void CellsSection(Page& page, const cGames& g, const Deal& d) {
    // A game with no cell piles gets a single sentence and none of the cell rules.
    const int R = g.Piles(CellRes);
    if (R <= 0) {
        page.Para(QStringLiteral("There are no free cells."));
        return;
    }
    QString text = QStringLiteral("There %1 %2.")
                       .arg(R == 1 ? "is" : "are")
                       .arg(Plural(R, "free cell", "free cells"));
    // ResNum -1 is the only value that lets a cell take a card. Any other value is worded as cells
    // that take nothing.
    text += g.ResNum() == -1 ? QStringLiteral(" A free cell holds one card, any card; several "
                                              "cards at once never go into a cell.")
                             : QStringLiteral(" No card can be put into a cell.");
    // The number of cards dealt to the cells is compared with the number of cells. Equal or more
    // reads as every cell filled, and fewer is given as a count.
    if (d.reserve == 0)
        text += QStringLiteral(" They start empty.");
    else if (d.reserve >= R)
        text += QStringLiteral(" At the start every cell holds a card.");
    else
        text += QStringLiteral(" At the start %1 of them hold a card; the others are empty.")
                    .arg(Count(d.reserve));
    page.Para(text);
}

// How foundations of build order `order` build from a base card of rank `base` (or from a
// first card that differs from deal to deal): "build up in the same suit, from the Ace to the
// King".
QString FoundationBuild(const cGames& g, int order, int base, bool baseVaries) {
    // The foundation's AK value sets the wrap, so the same order code can read differently on
    // foundations and on the tableau.
    const OrderWords w = DescribeOrder(order, g.AK(CellGoal));
    if (w.never) return QStringLiteral("take no further card");
    if (w.anyCard) return QStringLiteral("take any card");
    if (OnlySameRank(w)) return QStringLiteral("take cards of the same rank");
    QString text = QStringLiteral("build %1 %2").arg(Direction(w), SuitPhrase(w.suit));
    // When both directions are allowed, no range from one rank to another can be given, so the
    // phrase stops at the suit rule.
    if (w.down && w.up) return text;
    // With a base card that changes from deal to deal, no start rank can be named. Only a wrap is
    // told, as going round until a pile holds 13 cards.
    if (baseVaries) {
        text += QStringLiteral(" from their first card");
        if (w.up && w.aceOnKing)
            text += QStringLiteral(", going on from the King to the Ace, until each holds 13 "
                                   "cards");
        else if (w.down && w.kingOnAce)
            text += QStringLiteral(", going on from the Ace to the King, until each holds 13 "
                                   "cards");
        return text;
    }
    // For example, base 1 with the wrap gives "from the Two to the King, and then the Ace". Base 5
    // gives "…and then on from the Ace to the Five". Base 0 needs no second part.
    if (w.up) {
        text += QStringLiteral(", from the %1 to the King").arg(Rank(base));
        if (w.aceOnKing && base == 1) text += QStringLiteral(", and then the Ace");
        if (w.aceOnKing && base > 1)
            text += QStringLiteral(", and then on from the Ace to the %1").arg(Rank(base - 1));
    } else {
        text += QStringLiteral(", from the %1 to the Ace").arg(Rank(base));
        if (w.kingOnAce && base == 11) text += QStringLiteral(", and then the King");
        if (w.kingOnAce && base < 11)
            text += QStringLiteral(", and then on from the King to the %1").arg(Rank(base + 1));
    }
    return text;
}

void FoundationsSection(Page& page, const cGames& g, const Deal& d) {
    // GoalType chooses the start wording. Types 16 and 17 take their first cards from the shuffled
    // deck, 13 starts empty, 14 mixes Aces and Kings, and any other type places base-rank cards
    // from the deal count.
    const int F = g.Piles(CellGoal), type = g.GoalType();
    QString text = QStringLiteral("There %1 %2.")
                       .arg(F == 1 ? "is" : "are")
                       .arg(Plural(F, "foundation", "foundations"));
    // Spider foundations use the foundation order with the tableau's AK value, and the text
    // ignores GoalType. For example, 104 cards make 8 runs, so with 4 foundations each takes two
    // runs, 26 cards.
    if (g.Tag() == QLatin1String("Spider")) {
        const OrderWords w = DescribeOrder(g.Order(CellGoal, 0), g.AK(CellHome));
        const int runs = g.TotalCards() / 13;
        text += QStringLiteral(" They start empty and take only complete runs of 13 cards, from "
                               "the King down to the Ace %1, which move there by themselves "
                               "(see Autoplay). You cannot put a card on a foundation yourself.")
                    .arg(SuitPhrase(w.suit));
        if (runs > F)
            text += QStringLiteral(" Each foundation takes %1 runs, %2 cards.")
                        .arg(Count(runs / F))
                        .arg(13 * runs / F);
        page.Para(text);
        return;
    }

    // The cards they start with, and what an empty one takes.
    const int base = type == 12 ? 12 : type == 1 ? 1 : 0;
    // sameRank is the number of cards of each rank, such as 4 for 52 cards. For example, with 4
    // foundations and one base card, "An empty foundation…" follows with "the other cards of that
    // rank". With three base cards it says "the last card".
    if (type == 16) {
        const int sameRank = g.TotalCards() / 13;
        text += QStringLiteral(" Before the deal, the first card of the shuffled deck is put on "
                               "the first foundation: its rank is the base rank of this deal.");
        if (d.base > 1)
            text += QStringLiteral(" The next %1 of that rank go onto the next %2 foundations.")
                        .arg(Plural(d.base - 1, "card", "cards"))
                        .arg(Count(d.base - 1));
        if (d.base < F)
            text += QStringLiteral(" %1 empty foundation takes only a card of the base rank%2.")
                        .arg(F - d.base == 1 ? QStringLiteral("The") : QStringLiteral("An"))
                        .arg(sameRank - d.base == 1
                                 ? QStringLiteral(" (the last card of that rank is dealt into "
                                                  "the tableau)")
                             : sameRank > d.base
                                 ? QStringLiteral(" (the other cards of that rank are dealt into "
                                                  "the tableau)")
                                 : QString());
    } else if (type == 17) {
        // The rank of each first card is not fixed, so no base rank is named. varies below keeps
        // the page from claiming a 13-card limit or a range from a named rank.
        text += QStringLiteral(" Before the deal, the first card of each suit in the shuffled "
                               "deck is put on a foundation of its own, so each foundation starts "
                               "with a card of its own suit; its place shows that card's rank.");
    } else if (type == 13) {
        text += QStringLiteral(" They start empty.");
    } else if (type == 14) {
        text += QStringLiteral(" %1 of them start with an Ace each and the other %2 with a King "
                               "each.")
                    .arg(Cap(Count(d.base - d.base / 2)))
                    .arg(Count(d.base / 2));
    } else if (d.base >= F) {
        text += QStringLiteral(" The %1 %2 start on them.").arg(Count(d.base), Ranks(base));
    } else if (d.base > 0) {
        text += QStringLiteral(" %1 %2 start on them; the other %3 start empty, and an empty "
                               "foundation takes only %4.")
                    .arg(Cap(Count(d.base)), d.base == 1 ? Rank(base) : Ranks(base))
                    .arg(Count(F - d.base))
                    .arg(ARank(base));
    } else {
        text += QStringLiteral(" They start empty; an empty foundation takes only %1.")
                    .arg(ARank(base));
    }

    // How they build: foundations alike are told once.
    const bool varies = type == 16 || type == 17;
    const int firstOrder = g.Order(CellGoal, 0);
    // split becomes the first foundation whose order differs from foundation 0, or F when they all
    // agree. A split is worded as the first foundations starting with an Ace and the rest with a
    // King, with base 0 and 12 passed in.
    int split = F;
    for (int p = 1; p < F && split == F; ++p)
        if (g.Order(CellGoal, p) != firstOrder) split = p;
    if (split == F)
        text += QStringLiteral(" They %1.").arg(FoundationBuild(g, firstOrder, base, varies));
    else
        text += QStringLiteral(" The %1 that start with an Ace %2; the %3 that start with a King "
                               "%4.")
                    .arg(Count(split), FoundationBuild(g, firstOrder, 0, false))
                    .arg(Count(F - split))
                    .arg(FoundationBuild(g, g.Order(CellGoal, split), 12, false));
    // The 13-card limit is left out when the base varies, because the wrap wording for those
    // foundations already says "until each holds 13 cards".
    if (!varies) text += QStringLiteral(" A foundation holds at most 13 cards.");
    page.Para(text);
}

// The order of tableau pile 0 stands for every pile, and the AK value of the tableau sets the
// wrap.
QString BuildRule(const cGames& g) {
    const OrderWords w = DescribeOrder(g.Order(CellHome, 0), g.AK(CellHome));
    if (w.never) return QStringLiteral("No card can be put on a tableau card.");
    if (w.anyCard) return QStringLiteral("Any card can be put on any tableau card.");
    // The step is named from the card underneath. Building down, a card goes on one that is "one
    // rank higher", which is why this differs from Step.
    QString text =
        OnlySameRank(w)
            ? QStringLiteral("A card can go on a tableau card of the same rank, whatever its "
                             "suit.")
            : QStringLiteral("The tableau builds %1 %2: a card can go on a tableau card %3%4.")
                  .arg(Direction(w), SuitPhrase(w.suit))
                  .arg(w.down && w.up ? QStringLiteral("one rank higher or lower")
                       : w.down       ? QStringLiteral("one rank higher")
                                      : QStringLiteral("one rank lower"))
                  .arg(SuitOfCard(w.suit));
    // The wrap sentence is added after the build sentence only when the order wraps.
    const QString wrap = Wrap(w);
    if (!wrap.isEmpty()) text += QLatin1Char(' ') + wrap;
    return text;
}

// Penguin is worded from its tag rather than from EmptyNum, because its empty-pile card depends on
// the base rank of the deal. runs adds the words for moving a whole run onto an empty pile.
QString EmptyRule(const cGames& g, bool runs) {
    const QString orRun = runs ? QStringLiteral(", or a run that starts with one") : QString();
    if (g.Tag() == QLatin1String("Penguin"))
        return QStringLiteral("An empty tableau pile takes only a card one rank below the base "
                              "rank of the foundations (a King when the base rank is the Ace)%1.")
            .arg(orRun);
    // EmptyNum -1 allows any card, 0 to 12 allows only that rank index (0 gives "an Ace"), and any
    // other value keeps the pile empty for good.
    const int e = g.EmptyNum();
    if (e == -1)
        return QStringLiteral("An empty tableau pile can be filled with any card%1.")
            .arg(runs ? QStringLiteral(" or run") : QString());
    if (e >= 0 && e <= 12)
        return QStringLiteral("An empty tableau pile can be filled only with %1%2.")
            .arg(ARank(e), orRun);
    return QStringLiteral("An empty tableau pile stays empty: no card can be put there.");
}

// Runs move only when the game allows multi-moves and its run order lets at least one card lie on
// another.
bool RunsMove(const cGames& g) {
    return g.MultiMove() && !DescribeOrder(g.MultiOrder(), g.AK(CellHome)).never;
}

// The run order has its own DescribeOrder probe, so a run can be stricter than the building rule
// of the tableau.
QString MovingRule(const cGames& g) {
    if (!RunsMove(g))
        return QStringLiteral("Only one card moves at a time: the top card of a tableau pile, a "
                              "cell, the waste or a foundation.");
    const OrderWords run = DescribeOrder(g.MultiOrder(), g.AK(CellHome));
    QString text;
    if (run.anyCard) {
        text = QStringLiteral("You can move any face-up card of the tableau together with all "
                              "the cards lying on it, whatever their order.");
    } else {
        text = QStringLiteral("You can move several tableau cards together when they form a run: "
                              "each card %1 than the one below it%2")
                   .arg(OnlySameRank(run) ? QStringLiteral("of the same rank") : Step(run))
                   .arg(SuitOfCard(run.suit));
        // Only the two order codes are compared. Different codes are described as a stricter run
        // without a further probe.
        text += g.MultiOrder() != g.Order(CellHome, 0)
                    ? QStringLiteral(". A run is stricter than what you may build.")
                    : QStringLiteral(".");
        // The shared sentence says "than the one below it", which does not fit equal ranks, so
        // same-rank runs are reworded to "as the one below it".
        if (OnlySameRank(run))
            text.replace(QStringLiteral(" than the one"), QStringLiteral(" as the one"));
        if (!Wrap(run).isEmpty())
            text += QStringLiteral(" In a run, too, a King may lie on an Ace.");
    }
    text += QStringLiteral(" Several cards go only onto a tableau pile, never into a cell or onto "
                           "a foundation.");
    const QString tag = g.Tag();
    // Only these three tags get the free-space limit. The paragraph is closed and a new one opened
    // inside the text, because Para wraps the whole string in a single <p>. The two figures come
    // from mFunc::MaxMoveCards plus one, for every cell empty with no empty pile and then with
    // one.
    if (tag == QLatin1String("Freecell") || tag == QLatin1String("FreecellAK") ||
        tag == QLatin1String("Penguin")) {
        const int R = g.Piles(CellRes);
        text += QStringLiteral(
                    "</p>\n<p>How many cards move at once depends on the free space: at most "
                    "(empty cells + 1) &times; (empty tableau piles + 1), that is one "
                    "more than the number of empty cells, times one more than the "
                    "number of empty piles. With %1 empty and no empty pile that "
                    "makes %2 cards; with one empty pile as well, %3. The cells "
                    "and piles are counted when you pick the cards up, and an empty "
                    "pile you then move them onto counts as empty.")
                    .arg(R == 1   ? QStringLiteral("the cell")
                         : R == 2 ? QStringLiteral("both cells")
                                  : QStringLiteral("all %1 cells").arg(Count(R)))
                    .arg(mFunc::MaxMoveCards(R, 0) + 1)
                    .arg(mFunc::MaxMoveCards(R, 1) + 1);
    } else {
        // Games with other tags get no limit on the number of cards in a run.
        text += QStringLiteral(" There is no limit on how many cards move at once.");
    }
    return text;
}

// The stock count comes from deal 1. A game that leaves no cards there gets a single sentence.
void StockSection(Page& page, const cGames& g, const Deal& d) {
    if (d.stock <= 0) {
        page.Para(QStringLiteral("There is no stock: all the cards are dealt at the start."));
        return;
    }
    QString text = QStringLiteral("The other %1 cards form the stock.").arg(d.stock);
    // Checks the kinds in order: face-up stock, dealing a row to every pile (StockMove 2), then
    // turning cards onto the waste. For example, 50 stock cards on 10 piles read "five rows of
    // 10".
    if (g.StockType() == 1) {
        text += QStringLiteral(" The stock lies face up: its top card can be dragged to the "
                               "tableau, a cell or a foundation like any other card.");
    } else if (g.StockMove() == 2) {
        const int P = g.Piles(CellHome);
        text += QStringLiteral(" Press the stock to deal one card face up onto every tableau pile; "
                               "that is %1 rows of %2.")
                    .arg(Count(d.stock / P))
                    .arg(P);
        if (d.stock % P != 0)
            text += QStringLiteral(" The last row covers only the first %1 piles.")
                        .arg(Count(d.stock % P));
    } else {
        text += QStringLiteral(" Press the stock to turn its top card face up onto the waste. The "
                               "top card of the waste can be played to the tableau, a cell or a "
                               "foundation; nothing can be put on the waste.");
    }
    // StockNum 2 adds the turn-over. Otherwise a single pass is stated, except for a face-up
    // stock, where no waste exists to turn over.
    if (g.StockNum() == 2)
        text += QStringLiteral(" When the stock is empty, press its place to turn the waste over "
                               "into a new stock.");
    else if (g.StockType() != 1)
        text += QStringLiteral(" The stock is gone through only once.");
    page.Para(text);
}

// Spider's autoplay is worded from the tag and the foundation's suit rule, and the DisAutoPlay
// value is not consulted.
QString Autoplay(const cGames& g) {
    if (g.Tag() == QLatin1String("Spider")) {
        const OrderWords w = DescribeOrder(g.Order(CellGoal, 0), g.AK(CellHome));
        return QStringLiteral("As soon as a tableau pile ends in a complete run of 13 cards %1, "
                              "from a King at the bottom to an Ace on top, the run moves to a "
                              "foundation by itself, even with Autoplay switched off. Nothing else "
                              "goes to the "
                              "foundations, and the Autoplay command is not available in this "
                              "game.")
            .arg(SuitPhrase(w.suit));
    }
    // DisAutoPlay -1 means the game has no autoplay at all.
    if (g.DisAutoPlay() == -1)
        return QStringLiteral("This game has no autoplay: you move every card to the foundations "
                              "yourself, and the Autoplay command is not available.");
    // The tableau and cells are always listed as sources. The waste and a face-up stock are added
    // only when the game has them.
    QStringList from{QStringLiteral("the top cards of the tableau piles"),
                     QStringLiteral("the cards in the cells")};
    if (g.Piles(CellWaste) > 0) from << QStringLiteral("the top card of the waste");
    if (g.StockType() == 1) from << QStringLiteral("the top card of the stock");
    return QStringLiteral("While Autoplay is on (Game menu, F7), every card that can go onto a "
                          "foundation goes there by itself, right after the deal and after each "
                          "move: %1. It moves any card that fits; Undo brings one back.")
        .arg(JoinAnd(from));
}

// The layout is counted once by CountDeal, and the same counts feed the tableau, cell, foundation
// and stock sections. The sections follow the order of play: cards, layout, building, moving,
// stock, autoplay, winning.
QString RulesPage(const cGames& g, const Game& game) {
    const Deal d = CountDeal(game.name);
    Page page;
    page.Raw(Nav());
    // The deck is told from the definition (below): it is what the game deals.
    page.Raw(QStringLiteral("<p class=\"kind\">%1</p>\n")
                 .arg(game.original ? QStringLiteral("An original game")
                                    : QStringLiteral("A standard game")));
    page.Heading(QStringLiteral("The cards"));
    page.Para(CardsSection(g));
    page.Heading(QStringLiteral("The layout"));
    TableauSection(page, g, d);
    CellsSection(page, g, d);
    FoundationsSection(page, g, d);
    page.Heading(QStringLiteral("Building"));
    // The paragraph carries the anchor "build", so other pages can link straight to the building
    // rule.
    page.Raw(QStringLiteral("<p><a name=\"build\"></a>%1</p>\n").arg(BuildRule(g)));
    page.Para(EmptyRule(g, RunsMove(g)));
    page.Heading(QStringLiteral("Moving several cards"));
    page.Para(MovingRule(g));
    page.Heading(QStringLiteral("Stock and waste"));
    StockSection(page, g, d);
    page.Heading(QStringLiteral("Autoplay"));
    page.Para(Autoplay(g));
    page.Heading(QStringLiteral("Winning"));
    page.Para(QStringLiteral("The game is won when all %1 cards are on the foundations.")
                  .arg(g.TotalCards()));
    return Document(game.name, page.Html());
}

// Makes two passes over the games, standard first and then original, each under its own heading in
// two columns. Games keep their catalogue order within a heading.
QString ContentsPage(const std::vector<Game>& games) {
    Page page;
    page.Para(QStringLiteral("Choose a game to read its rules, or read "
                             "<a href=\"playing.html\">How to play</a> for what is the same in "
                             "every game: dragging cards, the stock, autoplay, undo and redo, "
                             "replay, pause, saving and the pending list."));
    for (const bool original : {false, true}) {
        page.Heading(original ? QStringLiteral("Original Games")
                              : QStringLiteral("Standard Games"));
        QStringList links;
        for (const Game& g : games)
            if (g.original == original)
                links << QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(HelpViewer::TopicFileName(g.gid), g.name.toHtmlEscaped());
        page.Columns(links);
    }
    return Document(QStringLiteral("Contents"), page.Html());
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
// leaves any earlier page in place, and commit returns false if a write failed.
bool Write(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

// Prints one line to stderr and gives exit status 1, so every failure in main stops the tool at
// once.
int Fail(const QString& message) {
    std::fprintf(stderr, "helptopics: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// Exits with 1 for wrong usage as well as for any failure. The folder is created, including its
// parents, before any page is written.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return Fail(QStringLiteral("usage: helptopics <folder>"));
    const QString folder = args[1];
    if (!QDir().mkpath(folder)) return Fail(QStringLiteral("cannot create ") + folder);

    // The global gData points at this local catalogue while the pages are made and is reset to
    // null before a normal return.
    cData data;
    gData = &data;
    mFreecell::InitCatalogue();
    const auto defs = mFreecell::GameDefs();
    // The catalogue and the definition table must hold the same number of games before entries are
    // paired by index below.
    if (data.TotalGames() != int(defs.size()))
        return Fail(QStringLiteral("the catalogue and the definitions differ in size"));

    std::vector<Game> games;
    // Catalogue ids start at 1 and defs at 0, so entry gid is checked against defs[gid - 1].
    for (int gid = 1; gid <= data.TotalGames(); ++gid) {
        const QString name = data.GetGName(gid);
        // The catalogue and the table must agree, or a page would tell one game's rules under
        // another's name.
        if (name != QLatin1String(defs[gid - 1].Name))
            return Fail(QStringLiteral("catalogue entry %1 is not the definition of \"%2\"")
                            .arg(gid)
                            .arg(name));
        // This cGames only supplies the getters for the page. CountDeal defines the game again in
        // separate engines to deal it.
        cGames g;
        if (!mFreecell::DefineGame(name, g))
            return Fail(QStringLiteral("no definition for \"%1\"").arg(name));
        const Game game{gid, name, data.IsOriginal(name)};
        games.push_back(game);
        // The topic file name comes from HelpViewer, the same call ContentsPage uses for its
        // links, so the links and the files written here match.
        const QString path = folder + QLatin1Char('/') + HelpViewer::TopicFileName(gid);
        if (!Write(path, RulesPage(g, game))) return Fail(QStringLiteral("cannot write ") + path);
    }
    // The contents page is written last, from the list of every game that got a rules page.
    const QString contents = folder + QLatin1Char('/') + HelpViewer::ContentsFileName();
    if (!Write(contents, ContentsPage(games)))
        return Fail(QStringLiteral("cannot write ") + contents);
    gData = nullptr;
    return 0;
}
