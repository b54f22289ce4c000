#pragma once
#include "engine/System.h"

namespace engine::desktop {

// Opens addresses with the desktop's URL opener and fetches them with libcurl.
class DesktopSystem : public System {
public:
    void OpenUrl(const std::string& url) override;

protected:
    std::unique_ptr<http::Get> StartHttpsGet(http::GetRequest request) override;
};

}  // namespace engine::desktop
