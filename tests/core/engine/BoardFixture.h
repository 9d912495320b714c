#pragma once

#include "BoardText.h"
#include "RecordingBoardView.h"
#include "cEngine.h"
#include "cGames.h"
#include "cTable.h"

#include <QTest>

// A board built by hand from named cards ("5S", "KD", "AH2" for the second deck's Ace of
// hearts) on a real game's rules, for tests that need one exact position rather than a deal.
// Suit letters: S 0, H 1, C 2, D 3. Cards get PicIDs in the order they are put. The board
// lies on a table, so the facade's lift and drop play on it too.
class BoardFixture {
public:
    explicit BoardFixture(const QString& game,
                          int views = RecordingBoardView::Placed | RecordingBoardView::Turned |
                                      RecordingBoardView::Sounds | RecordingBoardView::Won)
        : view(views) {
        table.SetView(&view);
        if (!mFreecell::DefineGame(game, engine.Games())) qFatal("no game %s", qPrintable(game));
        engine.ClearMX();
        engine.ClearCards();
        engine.ClearTRANS();
        engine.SetStatus(StatusPlaying);
    }

    static int ValueOf(const QString& name) {
        static const QString ranks = QStringLiteral("A23456789TJQK");
        static const QString suits = QStringLiteral("SHCD");
        const int num = int(ranks.indexOf(name[0]));
        const int suit = int(suits.indexOf(name[1]));
        if (num < 0 || suit < 0) qFatal("bad card name %s", qPrintable(name));
        return (name.size() > 2 && name[2] == u'2' ? 52 : 0) + suit * 13 + num;
    }

    // Lays the named cards on a pile from the bottom up; a name in parentheses lies face down.
    // Returns the PicID of each card put.
    QList<int> Put(int cell, int pile, const QStringList& cards) {
        QList<int> ids;
        for (QString name : cards) {
            const bool down = name.startsWith(u'(');
            if (down) name = name.mid(1, name.size() - 2);
            const int id = next_++;
            engine.SetValue(id, ValueOf(name));
            engine.PlaceCard(id, cell, pile, engine.GetTop(cell, pile) + 1, false, 0,
                             down ? FaceDown : FaceUp);
            ids << id;
        }
        view.Clear();
        return ids;
    }

    // The PicID of the named card (first deck unless marked).
    int Id(const QString& name) const {
        const int value = ValueOf(name);
        for (int id = 0; id < next_; ++id)
            if (engine.Card(id).CardValue == value) return id;
        qFatal("card %s not put", qPrintable(name));
        return -1;
    }

    QString Pile(int cell, int pile) const {
        QStringList names;
        for (int pos = 0; pos <= engine.GetTop(cell, pile); ++pos) {
            const int id = engine.GetPicID(cell, pile, pos);
            names << (id == NoCard ? QStringLiteral("--") : BoardText::CardName(engine.Card(id)));
        }
        return names.join(u' ');
    }

    RecordingBoardView view;
    cTable table;
    cEngine& engine = table.Engine();

private:
    int next_ = 0;
};
