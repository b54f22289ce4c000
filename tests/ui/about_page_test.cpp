// The about page, reached from the settings: the game's name, icon and version, its credits,
// the licences of what it ships with, the service terms and privacy pages, the rating prompt,
// and the services' test page behind the developer switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/System.h"
#include "persist/PreferenceStore.h"
#include "support/TestGame.h"

#ifndef LINEUP_ASSET_DIR
// When the build does not name the asset folder, the path is relative, so the tests then have to
// be run from the directory that holds "assets".
#define LINEUP_ASSET_DIR "assets"
#endif

namespace {

// The data folder is the asset folder's sibling. A trailing slash on LINEUP_ASSET_DIR would break
// this, since parent_path() would then strip only the slash and give "assets/data".
const std::filesystem::path kData = std::filesystem::path(LINEUP_ASSET_DIR).parent_path() / "data";

// Reads the bytes unchanged, so two files can be compared exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The version of the newest release the desktop's metainfo announces (listed first).
std::string LatestRelease() {
    // Kept in a named variable because the match below points into this string and is read after
    // the search.
    const std::string metainfo = ReadFile(kData / "io.github.lineup.LineUp.metainfo.xml");
    std::smatch release;
    // The first match wins, and the group takes everything up to the next quote: <release
    // version="1.4.0" gives 1.4.0. The version has to be the first attribute, one space after the
    // tag name, or nothing is found and the result is empty.
    return std::regex_search(metainfo, release, std::regex(R"re(<release version="([^"]+)")re")) ? release[1].str()
                                                                                                 : std::string();
}

TestGame::Setup WithSettings(std::map<std::string, std::string> settings) {
    TestGame::Setup setup;
    setup.desktopHost = true;
    setup.settings = std::move(settings);
    return setup;
}

// Expects a freshly started game on the login page. The box is ticked before the accept button is
// tapped, and the two seconds let the lobby come up before its settings button is needed.
void OpenAboutPage(TestGame& game) {
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
    game.Advance(2);
    game.Tap("UI_Lobby/BG/SettingBtn");
    game.Tap("UI_Setting/BG/AboutBtn");
    game.Advance(0.5);
}

}  // namespace

TEST(AboutPage, ShowsTheGamesNameItsIconAndTheVersionOfItsLatestRelease) {
    const std::string release = LatestRelease();
    // Stops here when nothing was read, as an empty release would make the version checks below
    // meaningless.
    ASSERT_FALSE(release.empty()) << "the metainfo names no release";
    // The prefixes carry their own trailing space, so prefix and release joined are the whole
    // label.
    for (const auto& [language, version] : {std::pair{"zh-Hans", "版本 "}, std::pair{"en", "Version "}}) {
        SCOPED_TRACE(language);
        TestGame game(WithSettings({{"language", language}}));
        OpenAboutPage(game);
        EXPECT_EQ(game.TextAt("UI_About/BG/Name"), "LineUp");
        EXPECT_EQ(game.TextAt("UI_About/BG/Version"), version + release) << "the build and the metainfo disagree";
        EXPECT_EQ(game.SpriteAt("UI_About/BG/Icon"), "Logo/icon");
        // `dump` tells the picture, which "texts" cannot.
        const nlohmann::json about = game.Dump()["about"];
        EXPECT_EQ(about["icon"], "Logo/icon");
        // The dump holds the bare number, without the word the label puts before it in each
        // language.
        EXPECT_EQ(about["version"], release);
        EXPECT_TRUE(about["licence_page"].is_null());
    }
    // The page's picture is the application's icon, not a copy that went its own way.
    EXPECT_EQ(ReadFile(std::filesystem::path(LINEUP_ASSET_DIR) / "Logo/icon.svg"), ReadFile(kData / "lineup.svg"));
}

TEST(AboutPage, TheServicesTestPageIsReachedOnlyWithTheDeveloperSwitchOn) {
    struct Case {
        const char* value;  // nullptr: as shipped
        bool shown;
        bool logged;  // a value that is neither 0 nor 1 is told in the log
    };
    // Only "1" shows the button. "yes" counts as off but is logged. It stands last, so its message
    // cannot be found by a case that expects a silent log.
    const Case cases[] = {{nullptr, false, false}, {"0", false, false}, {"1", true, false}, {"yes", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "as shipped");
        std::map<std::string, std::string> settings;
        // The shipped case leaves the key out altogether, which is not the same as setting it to
        // "0".
        if (c.value) settings["developerTools"] = c.value;
        TestGame game(WithSettings(settings));
        OpenAboutPage(game);
        EXPECT_EQ(game.IsReachable("UI_About/BG/DevToolsBtn"), c.shown);
        EXPECT_EQ(game.Dump()["about"]["developer_tools"], c.shown);
        EXPECT_EQ(engine::Log::Recent().find("developerTools") != std::string::npos, c.logged) << engine::Log::Recent();
        // The rest needs the button, so the cases that hide it end here.
        if (!c.shown) continue;
        game.Tap("UI_About/BG/DevToolsBtn");
        EXPECT_TRUE(game.IsOpen("UI_DevTools"));
        game.Tap("UI_DevTools/BG/CloseBtn");
        game.Advance(0.5);
        EXPECT_TRUE(game.IsReachable("UI_About/BG/DevToolsBtn")) << "closing the tools leaves the about page";
    }
}

TEST(AboutPage, TheTermsAndPrivacyButtonsOpenTheSettingsPages) {
    TestGame game(WithSettings(
        {{"settingUserUrl", "https://lineup.example/terms"}, {"settingPrivacyUrl", "https://lineup.example/privacy"}}));
    OpenAboutPage(game);
    auto system = std::make_unique<engine::RecordingSystem>();
    // Install takes over ownership, so a plain pointer is kept first for reading the record
    // afterwards.
    engine::RecordingSystem* opened = system.get();
    // Installed once the page is open, so the record holds only what the two taps below open.
    engine::System::Install(std::move(system));
    game.Tap("UI_About/BG/UserBtn");
    game.Tap("UI_About/BG/PrivacyBtn");
    // Comparing the whole list also checks the order and that each tap opened its page just once.
    EXPECT_EQ(opened->opened,
              (std::vector<std::string>{"https://lineup.example/terms", "https://lineup.example/privacy"}));
}

// The first tap on the rate button brings up the host's prompt. Its OK button stores the answer
// under SDK_Evaluated, and a later tap finds that answer and only changes the status line.
TEST(AboutPage, TheRatingPromptsAnswerIsKeptAndAskedNoMore) {
    TestGame game(WithSettings({}));
    OpenAboutPage(game);
    game.Tap("UI_About/BG/RateBtn");
    EXPECT_EQ(game.TextAt("HostRate/Panel/Title"), "玩的开心吗？");
    game.Tap("HostRate/Panel/OkBtn");
    game.Advance(1);
    EXPECT_EQ(game.TextAt("UI_About/BG/Status"), "感谢您的好评！");
    // The fallback is 0, so a missing key fails the check too.
    EXPECT_EQ(PreferenceStore::GetInt("SDK_Evaluated", 0), 1);
    // The thanks dialog is closed first, so the second tap reaches the rate button under it.
    game.Tap("HostRateThanks/Panel/OkBtn");
    game.Tap("UI_About/BG/RateBtn");
    EXPECT_EQ(game.TextAt("UI_About/BG/Status"), "您已经评价过了");
    EXPECT_FALSE(game.IsActive("HostRate"));
}

// Every library the game ships with, the fonts it draws with and the browser build's runtime
// have their licence on a page of their own; the arrows walk them all, round and round.
TEST(LicencePages, TheArrowsWalkEveryLicenceAndTurnOverAtTheEnds) {
    TestGame game(WithSettings({{"language", "en"}}));
    OpenAboutPage(game);
    game.Tap("UI_About/BG/LicencesBtn");
    ASSERT_TRUE(game.IsOpen("UI_Licences"));
    const std::string counter = game.TextAt("UI_Licences/BG/Counter");
    // The page count is read from the counter: "1/12" is cut after the slash and gives 12. A new
    // licence page therefore needs no change here.
    const int count = std::stoi(counter.substr(counter.find('/') + 1));
    // Rebuilding the text proves that the walk starts at page 1 and that nothing follows the
    // number. The loop relies on both.
    ASSERT_EQ(counter, "1/" + std::to_string(count));

    std::string everything;
    std::set<std::string> pages;  // each page's name and body: no page shows twice
    for (int page = 1; page <= count; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(game.TextAt("UI_Licences/BG/Counter"), std::to_string(page) + "/" + std::to_string(count));
        int bodies = 0;
        std::string name, body;
        const nlohmann::json texts = game.Dump()["texts"];
        // Only texts under Pages count. Searching backwards from position 0 can match at the start
        // alone, which makes rfind a prefix test.
        for (const auto& [path, text] : texts.items())
            if (path.rfind("UI_Licences/BG/Pages/", 0) == 0) {
                // The line break keeps the end of one text and the start of the next from forming
                // a name that neither contains.
                everything += text.get<std::string>() + "\n";
                if (path.find("/Name") != std::string::npos) name = text.get<std::string>();
                // The comma puts both the assignment and the count under the if, so two visible
                // bodies give 2 and fail below.
                if (path.find("/Body") != std::string::npos) body = text.get<std::string>(), ++bodies;
            }
        EXPECT_EQ(bodies, 1) << "one page shows at a time";
        // A repeated page adds nothing to the set, which leaves it smaller than the count after
        // the loop.
        pages.insert(name + "\n" + body);
        EXPECT_EQ(game.Dump()["about"]["licence_page"], page);
        // Tapped on the last page as well, so the loop ends back on page 1.
        game.Tap("UI_Licences/BG/BtnRightPage");
    }
    EXPECT_EQ(pages.size(), static_cast<size_t>(count)) << "a page shows twice";
    EXPECT_EQ(game.TextAt("UI_Licences/BG/Counter"), "1/" + std::to_string(count)) << "the last page turns over";
    game.Tap("UI_Licences/BG/BtnLeftPage");
    EXPECT_EQ(game.TextAt("UI_Licences/BG/Counter"), std::to_string(count) + "/" + std::to_string(count));

    // "SDL2 " ends in a space so that SDL2_image and its siblings cannot stand in for SDL2 itself.
    for (const char* shipped :
         {"SDL2 ", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "FreeType", "zlib", "SQLite", "libcurl", "nlohmann-json",
          "Noto Sans CJK", "Open Font License", "fontconfig", "Emscripten"})
        EXPECT_NE(everything.find(shipped), std::string::npos) << shipped << " has no licence page";

    game.Tap("UI_Licences/BG/CloseBtn");
    game.Advance(0.5);
    EXPECT_FALSE(game.IsOpen("UI_Licences"));
    EXPECT_TRUE(game.Dump()["about"]["licence_page"].is_null());
    EXPECT_TRUE(game.IsReachable("UI_About/BG/LicencesBtn")) << "closing the licences leaves the about page";
}
