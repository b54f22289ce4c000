#pragma once
#include <nlohmann/json.hpp>

// The leaderboard screen as `dump` shows it: the mode, its rows and the player's standing;
// null while the screen is not open.
nlohmann::json LeaderboardDump();
