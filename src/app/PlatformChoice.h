#pragma once
#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "engine/Platform.h"

// What differs between the desktop build and the browser build, chosen when the game is
// built: where it is shown and where the player's store keeps its values.

// Opens the window (or the offscreen surface, or the page's canvas); null with the reason
// in error when it cannot.
std::unique_ptr<engine::Platform> OpenPlatform(const GameOptions& options, const std::string& gameFiles,
                                               std::string& error);
// Opens the player's store in this build's storage.
void OpenPlayerStore(const std::string& dataDir);
