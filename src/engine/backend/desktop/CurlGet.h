#pragma once
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/Http.h"

namespace engine::desktop {

// One HTTPS GET on a worker thread of its own, with libcurl. The peer's certificate and host
// name are always checked (against the system's authorities, or a CA file when one is given).
// The main thread polls Done() and then reads reply(); nothing else crosses threads.
class CurlGet : public http::Get {
public:
    explicit CurlGet(http::GetRequest request);
    // Abandons a request still under way and waits for its thread, which stops at once.
    ~CurlGet() override;
    CurlGet(const CurlGet&) = delete;
    CurlGet& operator=(const CurlGet&) = delete;

    bool Done() override { return done_.load(std::memory_order_acquire); }
    const http::Reply& reply() const override { return reply_; }

private:
    void Run(const http::GetRequest& request);
    void Finish(http::Reply reply);
    std::mutex mutex_;       // guards multi_ and cancelled_ between the two threads
    void* multi_ = nullptr;  // the worker's curl multi handle, woken from here to abandon it
    bool cancelled_ = false;
    std::atomic<bool> done_{false};
    http::Reply reply_;
    std::thread worker_;
};

}  // namespace engine::desktop
