// Whatever backend runs, only a web address reaches its opener and only an https address its
// HTTP client: anything else is refused before the backend sees it.
#include <gtest/gtest.h>

#include "engine/System.h"

namespace {

TEST(SystemFetch, OnlyHttpsAddressesReachTheBackend) {
    struct Case {
        const char* url;
        bool reachesBackend;
    };
    const Case cases[] = {
        {"https://params.example/a", true},
        {"HTTPS://params.example/a", true},
        {"http://params.example/a", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
        {"javascript:alert(1)", false},
        {" https://params.example", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::RecordingSystem system;
        engine::http::GetRequest request;
        request.url = c.url;
        const std::unique_ptr<engine::http::Get> get = system.StartGet(request);
        // Nothing runs between StartGet and this check, so accepted and refused requests alike
        // must be finished on return.
        ASSERT_TRUE(get->Done());
        EXPECT_FALSE(get->reply().ok());
        // RecordingSystem answers an accepted address with a network error too, so the reply's
        // status can't tell the two cases apart; the fetched list and the error text do.
        EXPECT_TRUE(get->reply().networkError);
        EXPECT_EQ(system.fetched.size(), c.reachesBackend ? 1u : 0u);
        if (!c.reachesBackend) {
            EXPECT_NE(get->reply().error.find("only https"), std::string::npos) << get->reply().error;
        }
    }
}

TEST(SystemOpen, OnlyWebAddressesReachTheOpener) {
    const char* const opened[] = {"https://lineup.example/privacy", "http://lineup.example/terms"};
    const char* const refused[] = {"file:///etc/passwd", "javascript:alert(1)",     "",
                                   "mailto:a@b.example", " https://lineup.example", "HTTPS://lineup.example"};
    engine::RecordingSystem system;
    // The refused addresses go first, so one that slipped through would stand ahead of the
    // expected two. Unlike StartGet, OpenUrl takes plain http and refuses the uppercase HTTPS
    // scheme.
    for (const char* url : refused) system.OpenUrl(url);
    for (const char* url : opened) system.OpenUrl(url);
    EXPECT_EQ(system.opened, (std::vector<std::string>{opened[0], opened[1]}));
}

}  // namespace
