#include "engine/backend/web/WebSystem.h"

#include <emscripten.h>

#include "engine/backend/web/WebFetch.h"

namespace engine::web {
namespace {
EM_JS(void, js_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
}  // namespace

void WebSystem::OpenWebPage(const std::string& url) { js_open_url(url.c_str()); }

std::unique_ptr<http::Get> WebSystem::StartHttpsGet(http::GetRequest request) {
    return std::make_unique<WebFetch>(request);
}

}  // namespace engine::web
