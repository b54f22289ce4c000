// The command line: every option with its value, and each kind of mistake with the message
// that tells the player what was wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace {
using engine::sdl::RendererChoice;

struct Case {
    std::vector<std::string> args;
    std::function<void(GameOptions&)> expected;  // applied to the defaults; unset for a bad line
    std::string error;                           // the message of a bad line
};

GameOptions Defaults() { return GameOptions{}; }

std::optional<GameOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    std::vector<std::string> words = {"lineup"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (auto& arg : args) line += (line.empty() ? "" : " ") + arg;
    return line.empty() ? "(no arguments)" : line;
}

TEST(GameOptionsTest, ParsesEveryOptionAndNamesEachMistake) {
    const Case cases[] = {
        {{}, [](GameOptions&) {}, ""},
        {{"--headless", "--script", "-"},
         [](GameOptions& o) {
             o.headless = true;
             o.script = "-";
         },
         ""},
        {{"--offscreen", "--script", "-"},
         [](GameOptions& o) {
             o.offscreen = true;
             o.script = "-";
         },
         ""},
        {{"--headless", "--help"},
         [](GameOptions& o) {
             o.headless = true;
             o.showHelp = true;
         },
         ""},
        {{"--software"}, [](GameOptions& o) { o.renderer = RendererChoice::Software; }, ""},
        {{"--renderer", "software"}, [](GameOptions& o) { o.renderer = RendererChoice::Software; }, ""},
        {{"--renderer", "accelerated"}, [](GameOptions& o) { o.renderer = RendererChoice::Accelerated; }, ""},
        {{"--software", "--renderer", "auto"}, [](GameOptions& o) { o.renderer = RendererChoice::Auto; }, ""},
        {{"--no-audio"}, [](GameOptions& o) { o.audio = false; }, ""},
        {{"--quiet"}, [](GameOptions& o) { o.quiet = true; }, ""},
        {{"--verbose"}, [](GameOptions& o) { o.verbose = true; }, ""},
        {{"--help"}, [](GameOptions& o) { o.showHelp = true; }, ""},
        {{"-h"}, [](GameOptions& o) { o.showHelp = true; }, ""},
        {{"--script", "-"}, [](GameOptions& o) { o.script = "-"; }, ""},
        {{"--data-dir", "/tmp/x"}, [](GameOptions& o) { o.dataDir = "/tmp/x"; }, ""},
        {{"--assets", "here"}, [](GameOptions& o) { o.assetsDir = "here"; }, ""},
        {{"--seed", "18446744073709551615"}, [](GameOptions& o) { o.seed = 18446744073709551615ull; }, ""},
        {{"--challenge", "7k3p qx2m"}, [](GameOptions& o) { o.challenge = "7k3p qx2m"; }, ""},
        {{"--size", "540x1170"},
         [](GameOptions& o) {
             o.width = 540;
             o.height = 1170;
         },
         ""},
        {{"--set", "a=b", "--set", "c=", "--set", "a=d=e"},
         [](GameOptions& o) {
             o.settings = {{"a", "d=e"}, {"c", ""}};
         },
         ""},
        {{"--headless", "--script", "f.txt", "--seed", "3", "--quiet"},
         [](GameOptions& o) {
             o.headless = o.quiet = true;
             o.script = "f.txt";
             o.seed = 3;
         },
         ""},

        {{"--script"}, nullptr, "--script needs a value"},
        {{"--data-dir"}, nullptr, "--data-dir needs a value"},
        {{"--assets"}, nullptr, "--assets needs a value"},
        {{"--seed"}, nullptr, "--seed needs a value"},
        {{"--challenge"}, nullptr, "--challenge needs a value"},
        {{"--challenge", ""}, nullptr, "--challenge needs a code, not an empty text"},
        {{"--size"}, nullptr, "--size needs a value"},
        {{"--set"}, nullptr, "--set needs a value"},
        {{"--renderer"}, nullptr, "--renderer needs a value"},
        {{"--seed", "seven"}, nullptr, "--seed needs a whole number, not \"seven\""},
        {{"--seed", "-1"}, nullptr, "--seed needs a whole number, not \"-1\""},
        {{"--seed", "12x"}, nullptr, "--seed needs a whole number, not \"12x\""},
        {{"--seed", "18446744073709551616"}, nullptr, "--seed needs a whole number, not \"18446744073709551616\""},
        {{"--size", "450"}, nullptr, "--size needs WIDTHxHEIGHT in pixels, not \"450\""},
        {{"--size", "0x800"}, nullptr, "--size needs WIDTHxHEIGHT in pixels, not \"0x800\""},
        {{"--size", "450x-800"}, nullptr, "--size needs WIDTHxHEIGHT in pixels, not \"450x-800\""},
        {{"--size", "9000x800"}, nullptr, "--size needs WIDTHxHEIGHT in pixels, not \"9000x800\""},
        {{"--size", "x800"}, nullptr, "--size needs WIDTHxHEIGHT in pixels, not \"x800\""},
        {{"--set", "novalue"}, nullptr, "--set needs KEY=VALUE, not \"novalue\""},
        {{"--set", "=v"}, nullptr, "--set needs KEY=VALUE, not \"=v\""},
        {{"--renderer", "opengl"}, nullptr, "--renderer needs software, accelerated or auto, not \"opengl\""},
        {{"--renderer", "Software"}, nullptr, "--renderer needs software, accelerated or auto, not \"Software\""},
        {{"--fullscreen"}, nullptr, "unknown option \"--fullscreen\""},
        {{"headless"}, nullptr, "unknown option \"headless\""},
        {{"--headless", "--sizes", "1x1"}, nullptr, "unknown option \"--sizes\""},
        // A word of the command line is quoted with its escapes written out.
        {{"--size", "\x1b[2J"}, nullptr, R"(--size needs WIDTHxHEIGHT in pixels, not "\x1b[2J")"},
        {{"--set", "novalue\nlineup: forged"}, nullptr, R"(--set needs KEY=VALUE, not "novalue\nlineup: forged")"},
        {{"--bad\"\r"}, nullptr, R"(unknown option "--bad\"\r")"},
        // Refused before anything is made: a run without a window needs a script to play.
        {{"--headless"}, nullptr, "--headless and --offscreen need --script"},
        {{"--offscreen", "--seed", "3"}, nullptr, "--headless and --offscreen need --script"},
        // An empty path is not the default folder in disguise.
        {{"--data-dir", ""}, nullptr, "--data-dir needs a path, not an empty text"},
        {{"--headless", "--script", ""}, nullptr, "--script needs a path, not an empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        std::string error;
        const std::optional<GameOptions> parsed = Parse(c.args, error);
        if (!c.expected) {
            EXPECT_FALSE(parsed.has_value());
            EXPECT_EQ(error, c.error);
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << error;
        GameOptions expected = Defaults();
        c.expected(expected);
        EXPECT_TRUE(*parsed == expected);
        EXPECT_EQ(error, "");
    }
}

TEST(GameOptionsTest, TheHelpNamesEveryOptionAndTheRendererRule) {
    const std::string usage = UsageText();
    for (const char* option :
         {"--headless", "--offscreen", "--renderer", "--software", "--script", "--seed", "--challenge", "--data-dir",
          "--assets", "--size", "--set", "--no-audio", "--quiet", "--verbose", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_NE(usage.find("2.1 million pixels"), std::string::npos);
}

TEST(GameOptionsTest, AGameInAWindowKeepsItsInformationInTheLogFile) {
    struct Case {
        std::vector<std::string> args;
        bool quiet;
    };
    const Case cases[] = {
        {{}, true},
        {{"--verbose"}, false},
        {{"--quiet", "--verbose"}, true},
        {{"--headless", "--script", "-"}, false},  // a script's reader sees what happens
        {{"--headless", "--script", "-", "--quiet"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        std::string error;
        const std::optional<GameOptions> parsed = Parse(c.args, error);
        ASSERT_TRUE(parsed.has_value()) << error;
        EXPECT_EQ(QuietTerminal(*parsed), c.quiet);
    }
}

TEST(GameOptionsTest, AutoDrawsInSoftwareUpToTheRedrawLimit) {
    struct Size {
        int width, height;
        bool software;
    };
    for (const Size& s : {Size{450, 800, true}, Size{750, 1334, true}, Size{1080, 1920, true}, Size{1440, 2560, false},
                          Size{2560, 1440, false}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        EXPECT_EQ(engine::sdl::UsesSoftwareRenderer(RendererChoice::Auto, s.width, s.height), s.software);
        EXPECT_TRUE(engine::sdl::UsesSoftwareRenderer(RendererChoice::Software, s.width, s.height));
        EXPECT_FALSE(engine::sdl::UsesSoftwareRenderer(RendererChoice::Accelerated, s.width, s.height));
    }
}
}  // namespace
