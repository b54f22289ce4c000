#pragma once
#include <string>

#include "engine/GameEvent.h"

// The sounds of the board. The sound manager sits above the board, so the board cannot name
// it; the game connects these at start-up, and until then the board is silent.
struct BoardSounds {
    // A line vanished: "ball_destory", or "ball_destory_9" for nine balls and more.
    static inline GameEvent<std::string> lineRemoved;
    // Each ball of a line after the first as it is taken away.
    static inline GameEvent<> ballTakenAway;
};
