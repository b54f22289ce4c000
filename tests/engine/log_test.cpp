// The log stays small: long lines are cut, and a full log file is moved aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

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
