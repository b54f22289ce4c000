#pragma once

// A termination signal (SIGTERM, SIGINT) asks the game to quit the way its own exit does,
// saving first. The handler only raises a flag; the run loops look at it.
void InstallQuitSignals();
bool QuitSignalled();
