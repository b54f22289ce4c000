#pragma once
#include "engine/System.h"

namespace engine::desktop {

// Opens addresses with the desktop's URL opener and fetches them with libcurl.
class DesktopSystem : public System {
protected:
    void OpenWebPage(const std::string& url) override;
    std::unique_ptr<http::Get> StartHttpsGet(http::GetRequest request) override;
};

}  // namespace engine::desktop
