#pragma once

// Fills the slots through which the lower layers reach the higher ones (the board's balls and
// sounds). The lower layers never name what sits above them; the game connects the two here,
// once at start-up, next to registering the components.
void ConnectGameLayers();
