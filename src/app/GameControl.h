#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// Plays the game as a finger would: the script driver and the test harness share these.
namespace GameControl {

// Finds "UI_Lobby/BG/Classic9x9Btn": the first name is an open screen (wherever it is
// parented) or a host overlay; null with the reason in error otherwise.
engine::Node* FindByPath(engine::Scene& scene, const std::string& path, std::string& error);

// Taps the control at path: it must be active and interactable, and a finger on its centre
// must reach it (no other panel covers it). The tap lands in the next frame, which runs.
bool Tap(engine::Scene& scene, const std::string& path, std::string& error);

// Taps board cell (x, y) (x the column from the left, y the row from the top) where a finger
// would: at the cell's centre, through the scene's pointer, with one frame run.
bool TapCell(engine::Scene& scene, int x, int y, std::string& error);

// Advances game time in frames of 1/60 s.
void Advance(engine::Scene& scene, double seconds);
void Frames(engine::Scene& scene, int count);

// Lets the host call a bridge method by name; false when the game has no such method.
bool HostCall(engine::Scene& scene, const std::string& method, const std::string& argument);

}  // namespace GameControl
