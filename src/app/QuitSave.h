#pragma once

namespace engine {
class Scene;
}

// Before the game closes cleanly (its exit, a closed window, the host's exitGame, a
// termination signal): a turn still in motion runs to where it waits for the player, and the
// settled round is committed with everything it goes with.
void SaveRoundForQuit(engine::Scene& scene);
