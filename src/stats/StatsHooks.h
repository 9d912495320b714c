#pragma once

// Gives the start-up the score store (gScore) and the game session its recording of every
// ended game into the player's score file and the session list. Called once before the
// start-up runs.
namespace StatsHooks {
void Install();
} // namespace StatsHooks
