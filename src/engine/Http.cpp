#include "engine/Http.h"

#include <cctype>
#include <string>
#include <string_view>

namespace engine::http {
namespace {

class Ended : public Get {
public:
    explicit Ended(Reply reply) : reply_(std::move(reply)) {}
    bool Done() override { return true; }
    const Reply& reply() const override { return reply_; }

private:
    Reply reply_;
};

}  // namespace

Reply NetworkError(std::string why) {
    Reply reply;
    reply.networkError = true;
    reply.error = std::move(why);
    return reply;
}

Reply Answered(long status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    if (status < 200 || status > 299) {
        reply.httpError = true;
        reply.error = "HTTP status " + std::to_string(status);
    }
    return reply;
}

std::unique_ptr<Get> Failed(std::string why) { return std::make_unique<Ended>(NetworkError(std::move(why))); }

bool IsHttps(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != kScheme[i]) return false;
    return true;
}

}  // namespace engine::http
