#include "engine/backend/desktop/CurlLibrary.h"

#include <dlfcn.h>

namespace engine::desktop {
namespace {

// The loader's last complaint, or a fallback when it has none.
std::string LoaderError(const char* fallback) {
    const char* error = dlerror();
    return error ? std::string(error) : std::string(fallback);
}

template <class Function>
bool Resolve(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    std::string whyNot;
};

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Load(const char* file, std::string& whyNot) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        whyNot = std::string(file) + " could not be loaded (" + LoaderError("not found") + ")";
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    std::string missing;
    // Every one is looked up, so the first missing name is the one reported.
    bool complete = Resolve(handle, "curl_global_init", curl->global_init, missing);
    complete &= Resolve(handle, "curl_easy_init", curl->easy_init, missing);
    complete &= Resolve(handle, "curl_easy_setopt", curl->easy_setopt, missing);
    complete &= Resolve(handle, "curl_easy_getinfo", curl->easy_getinfo, missing);
    complete &= Resolve(handle, "curl_easy_cleanup", curl->easy_cleanup, missing);
    complete &= Resolve(handle, "curl_easy_strerror", curl->easy_strerror, missing);
    complete &= Resolve(handle, "curl_multi_init", curl->multi_init, missing);
    complete &= Resolve(handle, "curl_multi_cleanup", curl->multi_cleanup, missing);
    complete &= Resolve(handle, "curl_multi_add_handle", curl->multi_add_handle, missing);
    complete &= Resolve(handle, "curl_multi_remove_handle", curl->multi_remove_handle, missing);
    complete &= Resolve(handle, "curl_multi_perform", curl->multi_perform, missing);
    complete &= Resolve(handle, "curl_multi_poll", curl->multi_poll, missing);
    complete &= Resolve(handle, "curl_multi_wakeup", curl->multi_wakeup, missing);
    complete &= Resolve(handle, "curl_multi_info_read", curl->multi_info_read, missing);
    if (!complete) {
        whyNot = std::string(file) + " is too old or not libcurl: it has no " + missing;
        dlclose(handle);
        return nullptr;
    }
    if (curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        whyNot = std::string(file) + " did not start";
        dlclose(handle);
        return nullptr;
    }
    return curl;
}

const CurlLibrary* CurlLibrary::Get(std::string* whyNot) {
    static const Loaded loaded = [] {  // thread-safe, once
        Loaded result;
        result.library = Load(kFile, result.whyNot);
        return result;
    }();
    if (!loaded.library && whyNot) *whyNot = loaded.whyNot;
    return loaded.library.get();
}

}  // namespace engine::desktop
