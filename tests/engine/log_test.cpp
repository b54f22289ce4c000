// The log stays small: long lines are cut, a full log file is moved aside, and on a nearly
// full disk the log gives way to the player's data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Log.h"
#include "engine/Quoted.h"

using engine::Log;

namespace {
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A log file in a fresh folder, with limits tiny enough to rotate after a few lines.
class LogFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("lineup-log-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Log::SetQuiet(true);
        Log::SetFileLimits(100, 2);
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetFreeSpaceProbe({});
        Log::SetFileLimits(Log::kFileLimit, Log::kOldFiles);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path Path(const std::string& suffix = "") const { return folder / ("lineup.log" + suffix); }
    std::filesystem::path folder;
};
}  // namespace

TEST(LogLine, ALongTextIsCutAtWholeCharactersAndSaysHowMuchIsLeft) {
    struct Case {
        std::string text;
        size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"short", 10, "short"},
        {"exactly10!", 10, "exactly10!"},
        {"eleven char", 10, "eleven cha… (1 more characters)"},
        {Repeat("游戏", 200), 3, "游戏游… (397 more characters)"},  // three bytes each: never cut inside one
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(Log::Shorten(c.text, c.limit), c.expected);
    }
}

TEST(LogLine, AnOutsideTextIsQuotedWithWhatCouldBreakALineWrittenOut) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"a\nW forged line", R"("a\nW forged line")"},
        {"a\r\n\tb", R"("a\r\n\tb")"},
        {"\x1b[31mred\x1b[0m", R"("\x1b[31mred\x1b[0m")"},
        {std::string("nul\0bell\a del\x7f", 14), R"("nul\x00bell\x07 del\x7f")"},
        {"say \"ok\" \\ done", R"("say \"ok\" \\ done")"},
        {"游戏 ✓ 😀", "\"游戏 ✓ 😀\""},  // valid UTF-8 stays
        {"\xc2\x9b"
         "2J and \xe2\x80\xa8 break",
         R"("\u009b2J and \u2028 break")"},  // C1 control, line separator
        {"bad \xff \xc0\xaf \xed\xa0\x80 \xe6\xb8", R"("bad \xff \xc0\xaf \xed\xa0\x80 \xe6\xb8")"},  // no valid UTF-8
        {Repeat("游", 301), "\"" + Repeat("游", 300) + "\"… (1 more characters)"},
        {Repeat("\n", 400), "\"" + Repeat("\\n", 300) + "\"… (100 more characters)"},
        {Repeat("\x80", 1000), "\"" + Repeat("\\x80", 300) + "\"… (700 more characters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted.substr(0, 40));
        EXPECT_EQ(engine::Quoted(c.text), c.quoted);
    }
    EXPECT_EQ(engine::Quoted("abcdef", 3), R"("abc"… (3 more characters))");
}

TEST(LogLine, ALoggedLineIsCutAtTheLineLimit) {
    Log::SetQuiet(true);
    Log::ClearRecent();
    Log::Info(std::string(400 * 1024, 'x'));
    const std::string expected = "I " + std::string(Log::kLineLimit, 'x') + "… (" +
                                 std::to_string(400 * 1024 - Log::kLineLimit) + " more characters)\n";
    EXPECT_EQ(Log::Recent(), expected);
}

TEST_F(LogFiles, AFullFileIsMovedAsideAndOnlyTheNewestOldFilesAreKept) {
    Log::OpenFile(Path().string());
    // Each line is 10 bytes ("I line00\n" plus the tag's space): ten to a 100-byte file.
    for (int i = 0; i < 45; ++i) Log::Info("line" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "!");
    EXPECT_EQ(ReadFile(Path()).substr(0, 10), "I line40!\n");
    EXPECT_EQ(ReadFile(Path(".1")).substr(0, 10), "I line30!\n");
    EXPECT_EQ(ReadFile(Path(".2")).substr(0, 10), "I line20!\n");
    EXPECT_FALSE(std::filesystem::exists(Path(".3")));
    for (const char* suffix : {"", ".1", ".2"}) EXPECT_LE(std::filesystem::file_size(Path(suffix)), 100u) << suffix;
    EXPECT_EQ(ReadFile(Path(".1")).size(), 100u);
}

TEST_F(LogFiles, ASecondRunOnAFullFileMovesItAsideAtItsFirstLine) {
    std::ofstream(Path()) << std::string(95, 'o') << "\n";
    Log::OpenFile(Path().string());
    Log::Warning("second run");
    EXPECT_EQ(ReadFile(Path()), "W second run\n");
    EXPECT_EQ(ReadFile(Path(".1")).size(), 96u);
}

// Whatever a caller passes, a line in the file is one line: a line break, a carriage return
// or a terminal escape inside it is written out, so nobody can forge a second line.
TEST_F(LogFiles, ALineNeverBreaksInsideTheFile) {
    Log::SetFileLimits(Log::kFileLimit, Log::kOldFiles);
    Log::OpenFile(Path().string());
    Log::Warning("first\nW forged second\r\x1b[2Jgone\x7f");
    Log::Info("next");
    EXPECT_EQ(ReadFile(Path()), "W first\\nW forged second\\r\\x1b[2Jgone\\x7f\nI next\n");
}

TEST_F(LogFiles, OnANearlyFullDiskTheLogGivesWayItsOldestFilesFirstThenItsLinesUntilThereIsRoomAgain) {
    // The disk holds the log's folder and whatever else fills it: `disk` bytes in all.
    uintmax_t disk = UINTMAX_MAX;
    auto used = [&] {
        uintmax_t bytes = 0;
        for (auto& entry : std::filesystem::directory_iterator(folder)) bytes += entry.file_size();
        return bytes;
    };
    Log::SetFreeSpaceProbe([&](const std::string&) -> std::optional<uintmax_t> {
        return disk == UINTMAX_MAX ? disk : disk - std::min(disk, used());
    });
    Log::OpenFile(Path().string());
    for (int i = 0; i < 25; ++i) Log::Info("line" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "!");
    ASSERT_TRUE(std::filesystem::exists(Path(".2")));
    const std::string newest = ReadFile(Path());

    // Something else fills the disk: the oldest file goes to make room for the next line.
    disk = used() + Log::kRoomLeftFree - 1;
    Log::Info("line25!");
    EXPECT_FALSE(std::filesystem::exists(Path(".2")));
    EXPECT_TRUE(std::filesystem::exists(Path(".1")));
    EXPECT_EQ(ReadFile(Path()), newest + "I line25!\n");

    // Fuller still: the last old file goes, and then the lines stop, saying so once.
    disk = used() + Log::kRoomLeftFree - 101;
    for (int i = 26; i < 40; ++i) Log::Info("line" + std::to_string(i) + "!");
    EXPECT_FALSE(std::filesystem::exists(Path(".1")));
    const std::string stopped = ReadFile(Path());
    EXPECT_EQ(stopped.find("I line26!"), std::string::npos);
    EXPECT_NE(stopped.find("W log: the disk is nearly full"), std::string::npos) << stopped;
    Log::Warning("still full");
    EXPECT_EQ(ReadFile(Path()), stopped) << "not a byte more while the disk is short";

    // Room is made: the log goes on.
    disk = UINTMAX_MAX;
    Log::Info("line40!");
    EXPECT_EQ(ReadFile(Path()), stopped + "I log: the disk has room again; the log goes on\nI line40!\n");
}
