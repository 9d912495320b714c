/*
 * Records board reports as lines of text in the public Events list, keeping only the kinds whose
 * bits are set in the mask given at construction. Each override formats its arguments into one
 * line and hands it to Add, which drops the line unless its kind is in the mask. A test sets this
 * view on an engine or table, acts, then compares Events, calling Clear between steps so that only
 * the newest reports are compared.
 */
#pragma once

#include "BoardView.h"

#include <QString>
#include <QStringList>

// A board view that writes down every report as one line of text, so a test can compare what
// a player would have seen, in order. Only the kinds of report a test asks for are kept.
class RecordingBoardView : public BoardView {
public:
    // Each kind is its own bit so kinds combine with |; e.g. Placed | Turned is 12, and Add tests
    // membership with &.
    enum Kind {
        Cleared = 1,
        Values = 2,
        Placed = 4,
        Turned = 8,
        Holders = 16,
        Sounds = 32,
        Won = 64
    };
    explicit RecordingBoardView(int kinds = Placed | Turned | Sounds | Won) : kinds_(kinds) {}

    QStringList Events;
    int WinCount = 0;

    void Clear() { Events.clear(); }

    void BoardCleared() override { Add(Cleared, QStringLiteral("cleared")); }
    void CardValueSet(int picId, int suit, int num, int suitpile, int facePicture) override {
        Add(Values, QStringLiteral("value %1 suit %2 num %3 pile %4 pic %5")
                        .arg(picId)
                        .arg(suit)
                        .arg(num)
                        .arg(suitpile)
                        .arg(facePicture));
    }
    void CardPlaced(int picId, int cell, int pile, int pos, int x, int y, int speed,
                    int faceMode) override {
        // A faceMode of zero prints as up and any other value as down, the same test FaceTurned
        // uses.
        Add(Placed, QStringLiteral("place %1 -> %2,%3,%4 at %5,%6 speed %7 %8")
                        .arg(picId)
                        .arg(cell)
                        .arg(pile)
                        .arg(pos)
                        .arg(x)
                        .arg(y)
                        .arg(speed)
                        .arg(faceMode ? "down" : "up"));
    }
    void FaceTurned(int picId, int faceMode) override {
        Add(Turned, QStringLiteral("turn %1 %2").arg(picId).arg(faceMode ? "down" : "up"));
    }
    void PlaceholderShown(PlaceholderKind kind, int index, int pile, int picture, int x,
                          int y) override {
        // The name is picked by the kind's integer value, so the order of these names has to
        // follow the order of PlaceholderKind.
        static const char* const names[] = {"tableau", "foundation", "reserve", "waste", "stock"};
        Add(Holders, QStringLiteral("holder %1 %2 pile %3 pic %4 at %5,%6")
                         .arg(names[int(kind)])
                         .arg(index)
                         .arg(pile)
                         .arg(picture)
                         .arg(x)
                         .arg(y));
    }
    void SoundPlayed(TableSound event) override {
        static const char* const names[] = {"start", "move", "undo", "redo", "autoplay"};
        Add(Sounds, QStringLiteral("sound %1").arg(names[int(event)]));
    }
    void GameWon() override {
        // WinCount rises before the filter is applied, so wins are counted even when Won is masked
        // out of Events.
        ++WinCount;
        Add(Won, QStringLiteral("won"));
    }

private:
    void Add(Kind kind, const QString& text) {
        if (kinds_ & kind) Events << text;
    }
    int kinds_;
};
