#pragma once

// Makes every Behaviour of the game available to prefabs by its class name. Called once at
// start-up; registration lives here, at the top, so that no game folder has to name the
// classes of the folders above it.
void RegisterGameComponents();

// The same, one subsystem at a time, for tests and benchmarks that build only part of the game.
void RegisterBoardComponents();
void RegisterBallComponents();
void RegisterPropComponents();
// The dialogs (help, prompt, reward, settings) and the small motion and layout behaviours.
void RegisterDialogComponents();
// The in-game display and the round's screens (pause, game over, level-up, the
// continue-or-new prompt).
void RegisterRoundScreenComponents();
// The advertising, rating and sharing services the hosts answer by name.
void RegisterServiceComponents();
