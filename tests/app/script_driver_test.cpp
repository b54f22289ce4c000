// The script driver: commands, the state dump, and clear errors with line numbers.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptDriver.h"
#include "support/TestGame.h"

namespace {
struct ScriptRun {
    int code;
    std::string out, err;
};
ScriptRun RunScript(TestGame& game, const std::string& script) {
    ScriptDriver driver(game.app());
    std::istringstream in(script);
    std::ostringstream out, err;
    const int code = driver.Run(in, out, err);
    return {code, out.str(), err.str()};
}
}  // namespace

TEST(ScriptDriver, PlaysToTheLobbyAndDumpsOneJsonLinePerDump) {
    TestGame game;
    const ScriptRun run = RunScript(game,
                              "# first start\n"
                              "tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select\n"
                              "tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept   # accept\n"
                              "wait 0.2\n"
                              "host getPlatformID 0\n"
                              "host getPlayerAccount guest 7\n"
                              "frames 2\n"
                              "dump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(dump["screens"], nlohmann::json::array({"UI_Lobby"}));
    EXPECT_EQ(dump["app_state"], "State_Lobby");
    EXPECT_TRUE(dump["state"].is_null());
    EXPECT_EQ(dump["gold"], 10);
    EXPECT_EQ(dump["texts"]["UI_Lobby/BG/Gold/GoldValueText"], "10");
    const auto& buttons = dump["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "UI_Lobby/BG/Classic9x9Btn"), buttons.end());
    for (const char* field : {"mode", "score", "level", "board", "preview", "props", "relive"})
        EXPECT_TRUE(dump.contains(field)) << field;
}

TEST(ScriptDriver, ABadLineStopsTheRunWithItsNumberAndReason) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"dump\nfly away\n", "script line 2: unknown command 'fly'"},
        {"\n# nothing\ntap UI_Lobby/BG/Classic9x9Btn\n", "script line 3: no open screen named UI_Lobby"},
        {"tap UI_LoginPage/NoSuchNode\n", "script line 1: screen UI_LoginPage has no node NoSuchNode"},
        {"tap UI_LoginPage/obj_suitAge/Panel/btn_sure\n", "is not active"},
        {"tap UI_LoginPage/Subtitle\n", "is not a button or a switch"},
        {"wait soon\n", "script line 1: wait needs a number of seconds"},
        {"frames -3\n", "frames needs a whole number"},
        {"host noSuchMethod\n", "the game has no host method noSuchMethod"},
        {"clock\n", "clock needs a signed number of hours"},
        {"screenshot /tmp/x.png\n", "screenshot needs a window or --offscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame game;
        const ScriptRun run = RunScript(game, c.script);
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
}

TEST(ScriptDriver, QuitEndsTheRunAndLaterLinesAreNotRead) {
    TestGame game;
    const ScriptRun run = RunScript(game, "quit\nthis is not a command\n");
    EXPECT_EQ(run.code, 0) << run.err;
}
