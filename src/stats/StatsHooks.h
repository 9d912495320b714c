#pragma once

// Gives the start-up the score store (gScore), the game session its recording of every ended
// game into the player's score file and the session list, and the dispatcher the players
// and statistics dialogs. Called once before the start-up runs.
namespace StatsHooks {
void Install();
} // namespace StatsHooks
