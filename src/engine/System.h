#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"

namespace engine {

// The operating system's services the game asks for: opening an address in the browser and
// fetching one over HTTPS. The desktop's live in backend/desktop, the page's in backend/web.
class System {
public:
    virtual ~System() = default;
    // Shows a web page. Anything but an http or https address is refused and logged, whichever
    // backend runs: an opener would also run local files, a page a "javascript:" address.
    void OpenUrl(const std::string& url);
    // Starts one GET. Anything but an https address fails at once, whichever backend runs.
    std::unique_ptr<http::Get> StartGet(http::GetRequest request);

    static System& Current();
    static void Install(std::unique_ptr<System> system);

protected:
    // The backend's own opening of an address already checked to be a web page's.
    virtual void OpenWebPage(const std::string& url) = 0;
    // The backend's own GET of an address already checked to be https.
    virtual std::unique_ptr<http::Get> StartHttpsGet(http::GetRequest request) = 0;
};

// Keeps the addresses instead of opening or fetching them (headless runs and tests); every
// fetch fails at once, as it does on a machine without a network.
class RecordingSystem : public System {
public:
    std::vector<std::string> opened;
    std::vector<std::string> fetched;

protected:
    void OpenWebPage(const std::string& url) override { opened.push_back(url); }
    std::unique_ptr<http::Get> StartHttpsGet(http::GetRequest request) override;
};

}  // namespace engine
