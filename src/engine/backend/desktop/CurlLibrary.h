#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>

// libcurl, loaded the first time a request is made rather than when the game starts: it
// brings a TLS stack and a dozen libraries of its own, which would add to every start of a
// game that may never fetch anything. Each entry has the type of the function it stands for.
namespace engine::desktop {

struct CurlLibrary {
    static constexpr const char* kFile = "libcurl.so.4";

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;

    // The library in `file`, initialised; null when it cannot be opened, lacks one of these
    // functions or does not start, with the reason in whyNot. A library that loads stays
    // loaded for the rest of the run: its TLS stack keeps global state.
    static std::unique_ptr<CurlLibrary> Load(const char* file, std::string& whyNot);

    // kFile, loaded once from whichever thread asks first; null (and the reason in whyNot,
    // when given) when it cannot be.
    static const CurlLibrary* Get(std::string* whyNot = nullptr);
};

}  // namespace engine::desktop
