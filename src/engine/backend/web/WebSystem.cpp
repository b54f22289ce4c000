#include "engine/backend/web/WebSystem.h"

#include <emscripten.h>

#include "engine/Log.h"
#include "engine/backend/web/WebFetch.h"

namespace engine::web {
namespace {
EM_JS(void, js_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
}  // namespace

void WebSystem::OpenUrl(const std::string& url) {
    // Only web addresses: a "javascript:" address would run in the game's own page.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("not opening " + url + ": only http and https addresses open");
        return;
    }
    js_open_url(url.c_str());
}

std::unique_ptr<http::Get> WebSystem::StartHttpsGet(http::GetRequest request) {
    return std::make_unique<WebFetch>(request);
}

}  // namespace engine::web
