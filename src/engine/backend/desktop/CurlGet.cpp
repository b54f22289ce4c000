#include "engine/backend/desktop/CurlGet.h"

#include <string>

#include "engine/backend/desktop/CurlLibrary.h"

namespace engine::desktop {
namespace {

struct Body {
    std::string text;
    size_t maxBytes = 0;
    bool tooBig = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const size_t bytes = size * count;
    if (body.text.size() + bytes > body.maxBytes) {
        body.tooBig = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    body.text.append(data, bytes);
    return bytes;
}

}  // namespace

CurlGet::CurlGet(http::GetRequest request) {
    worker_ = std::thread([this, request = std::move(request)] { Run(request); });
}

CurlGet::~CurlGet() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        if (multi_) CurlLibrary::Get()->multi_wakeup(static_cast<CURLM*>(multi_));
    }
    worker_.join();
}

void CurlGet::Finish(http::Reply reply) {
    reply_ = std::move(reply);
    done_.store(true, std::memory_order_release);
}

void CurlGet::Run(const http::GetRequest& request) {
    std::string whyNot;
    const CurlLibrary* curl = CurlLibrary::Get(&whyNot);  // loaded here, off the main thread
    if (!curl) return Finish(http::NetworkError(whyNot + "; nothing is fetched this run"));
    CURLM* multi = curl->multi_init();
    CURL* easy = curl->easy_init();
    if (!multi || !easy) {
        if (easy) curl->easy_cleanup(easy);
        if (multi) curl->multi_cleanup(multi);
        return Finish(http::NetworkError("the HTTP client could not start"));
    }
    Body body;
    body.maxBytes = request.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    curl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // several threads; no alarm signals
    // A request abandoned at quit leaves a hanging name lookup to finish on its own instead
    // of holding the quit up (libcurl 7.87 and later; older ones ignore it).
    curl->easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl->multi_add_handle(multi, easy);
    bool cancelled = false;
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
        cancelled = cancelled_;
    }

    int running = 1;
    while (running > 0 && !cancelled) {
        if (curl->multi_perform(multi, &running) != CURLM_OK) break;
        if (running > 0) curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
        std::lock_guard lock(mutex_);
        cancelled = cancelled_;
    }
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;  // abandoned, or the loop failed
    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;

    http::Reply reply;
    if (body.tooBig || result == CURLE_FILESIZE_EXCEEDED) {
        reply = http::NetworkError("the reply is larger than " + std::to_string(request.maxBytes) + " bytes");
    } else if (result != CURLE_OK) {
        reply = http::NetworkError(curl->easy_strerror(result));
        if (errorText[0] != '\0') reply.error += std::string(": ") + errorText;
    } else {
        long status = 0;
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        reply = http::Answered(status, std::move(body.text));
    }
    {
        std::lock_guard lock(mutex_);
        multi_ = nullptr;
    }
    curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
    curl->multi_cleanup(multi);
    Finish(std::move(reply));
}

}  // namespace engine::desktop
