#include "engine/backend/web/PageLink.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace engine::web {
namespace {
std::function<void(const std::string&)>& Listener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

// clang-format off
// The address's fragment without its # (allocated), taken off the address in place, without
// a new step of history; null when there is none.
EM_JS(char*, js_take_fragment, (), {
    const fragment = location.hash.replace(/^#/, "");
    if (!fragment) return 0;
    history.replaceState(history.state, "", location.pathname + location.search);
    let text = fragment;
    try { text = decodeURIComponent(fragment); } catch (e) {}
    return allocateUTF8(text);
});
EM_JS(void, js_listen_for_fragment, (), {
    window.addEventListener("hashchange", () => Module._lineup_page_fragment());
});
// clang-format on
}  // namespace

std::string TakePageFragment() {
    char* text = js_take_fragment();
    if (!text) return {};
    std::string fragment = text;
    std::free(text);
    return fragment;
}

void OnPageFragment(std::function<void(const std::string&)> changed) {
    const bool listening = static_cast<bool>(Listener());
    Listener() = std::move(changed);
    if (!listening) js_listen_for_fragment();
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void lineup_page_fragment() {
    const std::string fragment = engine::web::TakePageFragment();
    if (!fragment.empty() && engine::web::Listener()) engine::web::Listener()(fragment);
}
