#pragma once

// Registers the in-game display and the round's screens (pause, game over, level-up, the
// continue-or-new prompt) by the names their layouts use. Called once at start-up.
void RegisterRoundScreenComponents();
