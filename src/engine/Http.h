#pragma once
#include <cstddef>
#include <memory>
#include <string>

// One HTTPS GET, as every backend makes it: the desktop on a worker thread with libcurl, the
// browser with its own fetch. The game starts it through System::StartGet and polls Done()
// between frames, so the frame never waits for the network; only https addresses are
// fetched, redirects are not followed, and a reply larger than the cap or slower than the
// time-out counts as failed.
namespace engine::http {

struct GetRequest {
    std::string url;
    std::string caFile;           // empty: the system's certificate authorities (a browser has only its own)
    long timeoutMs = 5000;        // the whole exchange, connection included
    size_t maxBytes = 64 * 1024;  // a longer reply counts as failed
};

struct Reply {
    bool networkError = false;  // no answer: unreachable, refused certificate, time-out, too big
    bool httpError = false;     // an answer, but not a 2xx status
    long status = 0;            // the HTTP status, 0 without an answer
    std::string body;           // the reply's body (empty after a network error)
    std::string error;          // why it failed, for the log; empty on success
    bool ok() const { return !networkError && !httpError; }
};

// A request under way. Dropping it abandons the request.
class Get {
public:
    virtual ~Get() = default;
    // Whether the answer is in; polled from the main thread.
    virtual bool Done() = 0;
    // The answer; only once Done().
    virtual const Reply& reply() const = 0;
};

// The reply of a request that got no answer.
Reply NetworkError(std::string why);
// The reply of a request the server answered: an error unless the status is 2xx.
Reply Answered(long status, std::string body);
// A request that has already ended with that reply.
std::unique_ptr<Get> Failed(std::string why);
// Whether the address starts with https:// (in any case) and has something after it.
bool IsHttps(const std::string& url);

}  // namespace engine::http
