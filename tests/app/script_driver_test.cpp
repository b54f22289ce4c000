// The script driver: commands, the state dump, and clear errors with line numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "app/ScriptLines.h"
#include "engine/Log.h"
#include "support/FileSizeLimit.h"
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
        std::string script;
        const char* expected;
    };
    // The clock starts in 2026; a hundred years at a time it leaves the years 1 to 9999 on
    // the 21st step back and the 80th step forward.
    auto repeated = [](const std::string& line, int times) {
        std::string script;
        for (int i = 0; i < times; ++i) script += line + "\n";
        return script;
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
        {"tap UI_LoginPage/btn_suitAge\ntap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept\n",
         "script line 2: UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept is covered by "
         "Canvas/UI_LoginPage/obj_suitAge"},
        {"cell 4294967296 0\n", "the board has no cell (4294967296, 0)"},
        // More than a command can do is refused, not cut short or run as nothing.
        {"wait 1e9\n", "script line 1: wait: at most 86400 seconds"},
        {"wait 86400.5\n", "wait: at most 86400 seconds"},
        {"wait inf\n", "wait needs a number of seconds"},
        {"frames 3000000000\n", "frames: at most 5184000"},
        {"realwait 61\n", "realwait: at most 60 seconds"},
        {"realwait -1\n", "realwait needs a number of seconds"},
        {"frames 99999999999999999999999\n", "frames: at most 5184000"},
        {"clock 1e300\n", "clock: at most 876600 hours"},
        {"clock -876601\n", "clock: at most 876600 hours"},
        {"clock nan\n", "clock needs a signed number of hours"},
        {repeated("clock -876000", 21), "script line 21: clock: the wall clock would leave the years 1 to 9999"},
        {repeated("clock 876000", 80), "script line 80: clock: the wall clock would leave the years 1 to 9999"},
        {"screenshot /tmp/x.png\n", "screenshot needs a window or --offscreen"},
        {"type\n", "type needs the text to type"},
        {"key Delete\n",
         "key needs one of Up, Down, Left, Right, Enter, Space, Tab, ShiftTab, Escape, P, 1 to 6, Backspace"},
        // A line is read only up to its cap, whether or not it ever ends.
        {"frames 1\n" + std::string(ScriptLines::kLongestLine + 1, 'x'),
         "script line 2: longer than 65536 bytes without a line end"},
        {"frames 1" + std::string(ScriptLines::kLongestLine - 8, ' ') + "\nwait x\n", "script line 2: wait needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame game;
        const ScriptRun run = RunScript(game, c.script);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
}

// A script types into the dialog that takes text, and erases what it typed.
TEST(ScriptDriver, TypesAndErasesWhereTheGameTakesText) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    game.Advance(3);
    const ScriptRun run = RunScript(game,
                                    "tap UI_Lobby/BG/ChallengeBtn\n"
                                    "wait 0.5\n"
                                    "type 7k3p q\n"
                                    "key Backspace\n"
                                    "type x\n"
                                    "dump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["texts"]["UI_Challenge/BG/Entry/Text"], "7K3P-X___-____-____");
}

TEST(ScriptDriver, QuitEndsTheRunAndLaterLinesAreNotRead) {
    TestGame game;
    const ScriptRun run = RunScript(game, "quit\nthis is not a command\n");
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST(ScriptDriver, AScriptThatIsNoReadableFileRunsNothingAndFails) {
    TestGame game;
    const std::filesystem::path folder = game.dataDir() / "scripts";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "good.txt") << "frames 1\ndump\n";
    struct Case {
        std::filesystem::path path;
        int code;
        const char* expected;
    };
    const Case cases[] = {
        {folder, 2, "is a folder; --script needs a file"},
        {folder / "missing.txt", 2, "cannot read the script"},
        {folder / "good.txt", 0, ""},
        {"/dev/zero", 1, "script line 1: longer than 65536 bytes"},  // no line ends, ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        ScriptDriver driver(game.app());
        std::ostringstream out, err;
        EXPECT_EQ(driver.RunFile(c.path.string(), out, err), c.code);
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
        EXPECT_EQ(out.str().empty(), c.code != 0);
    }
}

TEST(ScriptDriver, AHugeTextFromTheHostIsQuotedShortInTheLog) {
    TestGame game;
    const std::string huge(ScriptLines::kLongestLine - 32, 'a');  // the longest a script line takes
    engine::Log::ClearRecent();
    const ScriptRun run = RunScript(game, "host setMyAge " + huge + "\nhost getPlayerAccount " + huge + "\n");
    ASSERT_EQ(run.code, 0) << run.err.substr(0, 200);
    const std::string& log = engine::Log::Recent();
    EXPECT_NE(log.find("setMyAge \"" + huge.substr(0, engine::Log::kQuoteLimit) + "\"… ("), std::string::npos);
    EXPECT_NE(log.find("getPlayerAccount \"" + huge.substr(0, engine::Log::kQuoteLimit) + "\"… ("), std::string::npos);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 1000u) << line.substr(0, 80);
}

// A disk that fills up while the picture is written fails the line, and the file that was
// there before stays whole: no cut picture takes its place.
TEST(ScriptDriver, AScreenshotTheDiskCannotHoldFailsItsLineAndKeepsTheEarlierFile) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TestGame::Setup setup = TestGame::Setup::Window(450, 800);
    setup.offscreen = true;
    TestGame game(setup);
    const std::filesystem::path folder = game.dataDir() / "shots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "login.png";
    std::ofstream(file) << "the earlier picture";
    ScriptRun run{};
    {
        FileSizeLimit full(16 * 1024);  // a picture of the login page takes more
        if (!full.set()) GTEST_SKIP() << "this machine takes no file size limit";
        run = RunScript(game, "frames 1\nscreenshot " + file.string() + "\ndump\n");
    }
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("script line 2: cannot write " + file.string()), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "the run stops at the failed line";
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "the earlier picture");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"login.png"}) << "nothing is left beside it";
}

// A bad line is echoed quoted, and any part of it in the reason written out: a script cannot
// send the terminal its escapes, nor seem to end the error and say more.
TEST(ScriptDriver, ABadLineIsEchoedQuotedWithItsEscapesWrittenOut) {
    struct Case {
        std::string script;
        const char* reason;
        const char* echo;
    };
    const Case cases[] = {
        {"tap \x1b[2JUI\"x\n", R"(script line 1: no open screen named \x1b[2JUI"x)", R"(  "tap \x1b[2JUI\"x")"},
        {"fly\rW forged\n", "script line 1: unknown command 'fly'", R"(  "fly\rW forged")"},
        {"host no\x7fSuchMethod\n", R"(the game has no host method no\x7fSuchMethod)", R"(  "host no\x7fSuchMethod")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.echo);
        TestGame game;
        const ScriptRun run = RunScript(game, c.script);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(std::string(c.reason) + "\n" + c.echo + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find_first_of("\x1b\r\x7f"), std::string::npos) << run.err;
    }
}
