#pragma once

#include "GameNo.h"

#include <vector>

class cEngine;

// The deal: shuffles the deck by the game number, gives every card its value and face, places
// the foundations' base cards, shows the placeholders, stacks the rest on the stock and deals
// the waste, the reserve and the tableau in the game's pattern. The game's definition must be
// loaded into the engine's cGames first. The same definition and number always give the same
// deal; the move log is not touched.
namespace mStart {

void DealGame(cEngine& engine, const GameNo& gameNo);

// The CardValue of each PicID 0..TotalCards-1 after the shuffle.
std::vector<int> ShuffleDeck(int totalCards, const GameNo& gameNo);

} // namespace mStart
