#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

// The game's state as one JSON object: the screens, the machines' states, the player's
// numbers, every visible text (the failure toast's too), every control a tap can reach, and
// where each of those sits in the window, in pixels.
nlohmann::json DumpState(engine::Scene& scene);
