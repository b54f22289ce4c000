/*
 * Turns the game's options into an open SDL window, and opens the player's preference store in the
 * data folder.
 */
#include "app/PlatformChoice.h"
#include "engine/PreferenceStore.h"
#include "engine/backend/sdl/SdlPlatform.h"

std::unique_ptr<engine::Platform> OpenPlatform(const GameOptions& options, const std::string& gameFiles,
                                               std::string& error) {
    auto platform = std::make_unique<engine::sdl::SdlPlatform>();
    engine::sdl::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.offscreen = options.offscreen;
    window.renderer = options.renderer;
    window.audio = options.audio;
    window.icon = WindowIconFile(gameFiles);
    window.backdrop = "Sprites/UI/backdrop";
    // A window that does not open is reported through error and a null result, on which
    // GameApp::Boot gives up; the platform made above is destroyed on the way out.
    if (!platform->Open(window)) {
        error = "cannot open the game's window (try --headless or --offscreen)";
        return nullptr;
    }
    return platform;
}

void OpenPlayerStore(const std::string& dataDir) { engine::PreferenceStore::Open(dataDir + "/preferences.sqlite"); }
