#include "engine/backend/web/WebPreferences.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PreferenceJson.h"

namespace engine::web {
namespace {
// clang-format off
// 1: stored (or nothing to read), 0: refused. *text gets a malloc'd copy of the value or null.
EM_JS(int, js_storage_read, (const char* key, char** text), {
    try {
        const value = Module.lineupStore.read(UTF8ToString(key));
        HEAPU32[text >> 2] = value === null ? 0 : allocateUTF8(value);
        return 1;
    } catch (e) {
        console.warn("lineup: local storage refused: " + e);
        return 0;
    }
});
// Empty when stored, else why not (allocated).
EM_JS(char*, js_storage_write, (const char* key, const char* text), {
    try {
        Module.lineupStore.write(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e));
    }
});
// clang-format on
}  // namespace

OpenedStorage WebPreferences::Open(const std::string& key) {
    OpenedStorage result;
    char* text = nullptr;
    if (!js_storage_read(key.c_str(), &text)) {
        Log::Error("preference store: the browser refuses local storage; this run keeps its progress in memory only");
        result.cannotWrite = true;
        return result;
    }
    if (text) {
        const std::string stored(text);
        std::free(text);
        std::string why;
        if (!preference_json::Decode(stored, result.values, why)) {
            const std::string aside = key + ".damaged-" + Clock::Now().ToFileStamp();
            char* failed = js_storage_write(aside.c_str(), stored.c_str());
            Log::Error("preference store: the stored values are damaged (" + why + "); " +
                       (failed ? "they could not be kept aside" : "they are kept as " + aside) +
                       " and a fresh store begins");
            std::free(failed);
            result.startedAfresh = true;
        }
    }
    result.storage = std::make_unique<WebPreferences>(key);
    return result;
}

bool WebPreferences::Commit(const PreferenceChanges& changes, std::string& why) {
    char* failed = js_storage_write(key_.c_str(), preference_json::Encode(changes.values).c_str());
    if (!failed) return true;
    why = failed;
    std::free(failed);
    return false;
}

}  // namespace engine::web
