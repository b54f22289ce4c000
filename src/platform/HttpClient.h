#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// One HTTPS GET on a worker thread of its own, so the frame never waits for the network.
// Only https addresses are fetched; the peer's certificate and host name are always checked
// (against the system's authorities, or a CA file when one is given), redirects are not
// followed, and a reply larger than the cap or slower than the time-out is cut off.
// The main thread polls Done() and then reads reply(); nothing else crosses threads.
namespace http {

struct GetRequest {
    std::string url;
    std::string caFile;               // empty: the system's certificate authorities
    long timeoutMs = 5000;            // the whole exchange, connection included
    size_t maxBytes = 64 * 1024;      // a longer reply counts as failed
};

struct Reply {
    bool networkError = false;  // no answer: unreachable, refused certificate, time-out, too big
    bool httpError = false;     // an answer, but not a 2xx status
    long status = 0;            // the HTTP status, 0 without an answer
    std::string body;           // the reply's body (empty after a network error)
    std::string error;          // why it failed, for the log; empty on success
    bool ok() const { return !networkError && !httpError; }
};

class Get {
public:
    explicit Get(GetRequest request);
    // Abandons a request still under way and waits for its thread, which stops at once.
    ~Get();
    Get(const Get&) = delete;
    Get& operator=(const Get&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // The answer; only once Done().
    const Reply& reply() const { return reply_; }

private:
    void Run(const GetRequest& request);
    void Finish(Reply reply);
    std::mutex mutex_;         // guards multi_ and cancelled_ between the two threads
    void* multi_ = nullptr;    // the worker's curl multi handle, woken from here to abandon it
    bool cancelled_ = false;
    std::atomic<bool> done_{false};
    Reply reply_;
    std::thread worker_;
};

}  // namespace http
