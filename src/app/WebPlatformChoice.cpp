/*
 * Supplies the browser build's platform and player store. Both come from the page, so the options,
 * the game files path and the data directory are ignored.
 */
#include "app/PlatformChoice.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/backend/web/WebPreferences.h"

std::unique_ptr<engine::Platform> OpenPlatform(const GameOptions& /*options*/, const std::string& /*gameFiles*/,
                                               std::string& error) {
    auto platform = std::make_unique<engine::web::WebPlatform>();
    if (!platform->Open()) {
        error = "the page has no canvas to draw on";
        // A null platform signals the failure, with the reason already in error.
        return nullptr;
    }
    platform->SetBackdrop("Sprites/UI/backdrop");
    return platform;
}

void OpenPlayerStore(const std::string& /*dataDir*/) {
    engine::PreferenceStore::Open(engine::web::WebPreferences::Open("lineup.preferences"));
}
