#pragma once
#include <string>

#include "engine/GameEvent.h"

// The sounds of the board, raised by the board that makes them. The sound manager sits above
// the board, so the board cannot name it: the game connects it to these, and a board nobody
// listens to is silent.
struct BoardSounds {
    // A line vanished: "ball_destory", or "ball_destory_9" for nine balls and more.
    GameEvent<std::string> lineRemoved;
    // Each ball of a line after the first as it is taken away.
    GameEvent<> ballTakenAway;
};
