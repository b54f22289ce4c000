#pragma once
#include <nlohmann/json.hpp>

// The round's challenge code for the dump: the code the pause screen shows while the round
// runs, the one with the round's score to beat once it is over (the game-over screen's), the
// friend's score to beat when the round came from a code that has one, and the mode; null
// outside a round.
nlohmann::json ChallengeDump(bool inRound, bool over);
