#pragma once
#include "engine/System.h"

namespace engine::web {

// Opens an address in a new tab, with no way back to the game's page from it, and fetches
// with the browser's fetch.
class WebSystem : public System {
protected:
    void OpenWebPage(const std::string& url) override;
    std::unique_ptr<http::Get> StartHttpsGet(http::GetRequest request) override;
};

}  // namespace engine::web
