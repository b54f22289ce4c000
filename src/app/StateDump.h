#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

// The game's state as one JSON object: the screens, the machines' states, the player's
// numbers, every visible text and every button a player could press.
nlohmann::json DumpState(engine::Scene& scene);
