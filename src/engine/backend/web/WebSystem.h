#pragma once
#include "engine/System.h"

namespace engine::web {

// Opens an address in a new tab, with no way back to the game's page from it.
class WebSystem : public System {
public:
    void OpenUrl(const std::string& url) override;
};

}  // namespace engine::web
