#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string_view>

namespace http {
namespace {

constexpr std::string_view kOnlyScheme = "https://";

// Called on the main thread before the first worker starts, as libcurl asks.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

bool IsHttps(const std::string& url) {
    if (url.size() <= kOnlyScheme.size()) return false;
    for (size_t i = 0; i < kOnlyScheme.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != kOnlyScheme[i]) return false;
    return true;
}

}  // namespace

Get::Get(GetRequest request) {
    if (!IsHttps(request.url)) {
        reply_.networkError = true;
        reply_.error = "only https addresses are fetched";
        done_.store(true, std::memory_order_release);
        return;
    }
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) {
        reply_.networkError = true;
        reply_.error = "the HTTP client could not start";
        done_.store(true, std::memory_order_release);
        return;
    }
    worker_ = std::thread([this, request = std::move(request)]() mutable { Run(std::move(request)); });
}

Get::~Get() {
    if (worker_.joinable()) {
        cancelled_.store(true);
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
        worker_.join();
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Get::Run(GetRequest request) {
    auto* multi = static_cast<CURLM*>(multi_);
    Body body;
    body.maxBytes = request.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* easy = curl_easy_init();
    Reply reply;
    if (!easy) {
        reply.networkError = true;
        reply.error = "the HTTP client could not start";
    } else {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // several threads; no alarm signals
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_multi_add_handle(multi, easy);

        int running = 1;
        while (running > 0 && !cancelled_.load()) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        CURLcode result = CURLE_ABORTED_BY_CALLBACK;  // abandoned or the loop failed
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;

        if (body.tooBig || result == CURLE_FILESIZE_EXCEEDED) {
            reply.networkError = true;
            reply.error = "the reply is larger than " + std::to_string(request.maxBytes) + " bytes";
        } else if (result != CURLE_OK) {
            reply.networkError = true;
            reply.error = curl_easy_strerror(result);
            if (errorText[0] != '\0') reply.error += std::string(": ") + errorText;
        } else {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            reply.status = status;
            reply.body = std::move(body.text);
            if (status < 200 || status > 299) {
                reply.httpError = true;
                reply.error = "HTTP status " + std::to_string(status);
            }
        }
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    reply_ = std::move(reply);
    done_.store(true, std::memory_order_release);
}

}  // namespace http
