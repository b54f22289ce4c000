// Whatever backend fetches, only an https address reaches it: a plain, local or scheme-less
// address ends at once as a network error, before the backend sees it.
#include <gtest/gtest.h>

#include "engine/System.h"

namespace {

TEST(SystemFetch, OnlyHttpsAddressesReachTheBackend) {
    struct Case {
        const char* url;
        bool reachesBackend;
    };
    const Case cases[] = {
        {"https://params.example/a", true}, {"HTTPS://params.example/a", true}, {"http://params.example/a", false},
        {"file:///etc/passwd", false},      {"https://", false},                {"", false},
        {"javascript:alert(1)", false},     {" https://params.example", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::RecordingSystem system;
        engine::http::GetRequest request;
        request.url = c.url;
        const std::unique_ptr<engine::http::Get> get = system.StartGet(request);
        ASSERT_TRUE(get->Done());
        EXPECT_FALSE(get->reply().ok());
        EXPECT_TRUE(get->reply().networkError);
        EXPECT_EQ(system.fetched.size(), c.reachesBackend ? 1u : 0u);
        if (!c.reachesBackend) {
            EXPECT_NE(get->reply().error.find("only https"), std::string::npos) << get->reply().error;
        }
    }
}

}  // namespace
