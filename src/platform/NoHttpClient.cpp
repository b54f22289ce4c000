// The browser build's stand-in for the HTTPS client: the page has no libcurl and no threads,
// so every request ends at once as a network error, and the game plays on its defaults, as it
// does wherever libcurl cannot be loaded. (Only the browser build compiles this file.)
// The worker's fields of the class stay unused here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "platform/HttpClient.h"

namespace http {

Get::Get(GetRequest /*request*/) {
    Reply reply;
    reply.networkError = true;
    reply.error = "this build makes no HTTP requests";
    Finish(std::move(reply));
}

Get::~Get() = default;

void Get::Run(const GetRequest& /*request*/) {}

void Get::Finish(Reply reply) {
    reply_ = std::move(reply);
    done_.store(true, std::memory_order_release);
}

}  // namespace http
