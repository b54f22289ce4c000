// The README's pictures are made by the game from scripts kept beside them; each script still
// plays to its picture and the picture stays small enough to keep in the repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef LINEUP_ASSET_DIR
#define LINEUP_ASSET_DIR "assets"
#endif

namespace fs = std::filesystem;

TEST(ReadmeScreenshot, EachScriptRemakesItsPicture) {
    struct Picture {
        const char* script;
        const char* png;
        const char* options;  // as the script's first lines give them
    };
    const Picture pictures[] = {
        {"lobby.script", "lobby.png", "--size 540x1170 --seed 1"},
        {"round.script", "round.png", "--size 1280x720 --seed 7"},
        {"farm.script", "farm.png", "--size 540x1170 --seed 1"},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.script);
        const fs::path script = fs::path(LINEUP_ASSET_DIR).parent_path() / "docs" / p.script;
        ASSERT_TRUE(fs::is_regular_file(script)) << script;
        const fs::path work = fs::path(::testing::TempDir()) / "lineup_readme_screenshot";
        fs::remove_all(work);
        fs::create_directories(work / "docs");
        fs::create_directories(work / "data");
        const std::string command =
            "cd '" + work.string() + "' && SDL_AUDIODRIVER=dummy '" + LINEUP_BINARY + "' --offscreen --no-audio " +
            p.options + " --set language=zh-Hans --data-dir data --script '" + script.string() + "' > run.log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (work / "run.log");
        const fs::path picture = work / "docs" / p.png;
        ASSERT_TRUE(fs::is_regular_file(picture));
        EXPECT_LT(fs::file_size(picture), 300u * 1024u);
        fs::remove_all(work);
    }
}
