#pragma once

#include "CardView.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

// A small board for the card tests: cards are added with their value and place, and the
// matrix is derived from those places.
class FakeCards : public CardView {
public:
    struct Card {
        int num = 0;
        int suit = 0;
        int face = 0;
        CardLoc loc;
        double left = 0;
        double top = 0;
    };

    // Adds a card on top of the given pile and returns its PicID.
    int Add(int num, int suit, int cell, int pile, int face = 0) {
        const int pos = GetTop(cell, pile) + 1;
        cards_.push_back({num, suit, face, {cell, pile, pos}, 0, 0});
        const int id = int(cards_.size()) - 1;
        mx_[{cell, pile, pos}] = id;
        return id;
    }
    void MoveTo(int id, double left, double top) {
        cards_[id].left = left;
        cards_[id].top = top;
    }

    int Num(int id) const override { return cards_.at(id).num; }
    int Suit(int id) const override { return cards_.at(id).suit; }
    int Suitpile(int id) const override { return cards_.at(id).suit; }
    int FaceMode(int id) const override { return cards_.at(id).face; }
    CardLoc Loc(int id) const override { return cards_.at(id).loc; }
    double Left(int id) const override { return cards_.at(id).left; }
    double Top(int id) const override { return cards_.at(id).top; }
    int GetTop(int cell, int pile) const override {
        int top = -1;
        for (const auto& [k, id] : mx_)
            if (k[0] == cell && k[1] == pile) top = std::max(top, k[2]);
        return top;
    }
    int GetPicID(int cell, int pile, int pos) const override {
        const auto it = mx_.find({cell, pile, pos});
        return it == mx_.end() ? -1 : it->second;
    }

private:
    std::vector<Card> cards_;
    std::map<std::array<int, 3>, int> mx_;
};
