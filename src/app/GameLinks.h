#pragma once

namespace engine {
class Node;
}

// Connects what the lower layers raise to the higher layers that listen, for the game whose
// main scene has just been built under `root` (its board awake or not yet): the board gets
// its balls and the special kinds' effects, the sound manager hears the board's and the balls'
// sounds, the screens' manager answers the services' pages and failures. The lower layers
// never name what sits above them. Each connection has the listener as its owner, so it goes
// with the scene that made it.
void ConnectGameLayers(engine::Node& root);
