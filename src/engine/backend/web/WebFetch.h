#pragma once
#include "engine/Http.h"

namespace engine::web {

// One HTTPS GET with the browser's fetch (backend.js's lineupFetch). The browser checks the
// certificate against its own authorities, so a request's CA file does not apply here, and
// the server must allow the page's origin (CORS) for the answer to be read.
class WebFetch : public http::Get {
public:
    explicit WebFetch(const http::GetRequest& request);
    // Abandons the request when it is still under way.
    ~WebFetch() override;
    WebFetch(const WebFetch&) = delete;
    WebFetch& operator=(const WebFetch&) = delete;

    // Takes the answer over from the page the first time it is in.
    bool Done() override;
    const http::Reply& reply() const override { return reply_; }

private:
    int id_;
    bool done_ = false;
    http::Reply reply_;
};

}  // namespace engine::web
