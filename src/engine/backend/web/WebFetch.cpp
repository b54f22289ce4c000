#include "engine/backend/web/WebFetch.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace engine::web {
namespace {

// clang-format off
EM_JS(int, js_fetch_start, (const char* url, double timeoutMs, double maxBytes), {
    return Module.lineupFetch.start(UTF8ToString(url), timeoutMs, maxBytes);
});
EM_JS(int, js_fetch_done, (int id), {
    const entry = Module.lineupFetch.requests.get(id);
    return entry && entry.done ? 1 : 0;
});
EM_JS(int, js_fetch_status, (int id), { return Module.lineupFetch.requests.get(id).status; });
// The body or the error as a fresh C string, freed by the caller.
EM_JS(char*, js_fetch_text, (int id, int wantError), {
    const entry = Module.lineupFetch.requests.get(id);
    return allocateUTF8(wantError ? entry.error : entry.body);
});
EM_JS(void, js_fetch_forget, (int id), { Module.lineupFetch.forget(id); });
// clang-format on

std::string TakeText(int id, bool wantError) {
    char* text = js_fetch_text(id, wantError ? 1 : 0);
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

}  // namespace

WebFetch::WebFetch(const http::GetRequest& request)
    : id_(js_fetch_start(request.url.c_str(), static_cast<double>(request.timeoutMs),
                         static_cast<double>(request.maxBytes))) {}

WebFetch::~WebFetch() { js_fetch_forget(id_); }

bool WebFetch::Done() {
    if (done_ || !js_fetch_done(id_)) return done_;
    done_ = true;
    const long status = js_fetch_status(id_);
    reply_ = status == 0 ? http::NetworkError(TakeText(id_, true)) : http::Answered(status, TakeText(id_, false));
    js_fetch_forget(id_);
    return true;
}

}  // namespace engine::web
