// The README's picture of the lobby is made by the game from a script kept beside it; the
// script still plays and the picture stays small enough to keep in the repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef LINEUP_ASSET_DIR
#define LINEUP_ASSET_DIR "assets"
#endif

namespace fs = std::filesystem;

TEST(ReadmeScreenshot, TheLobbyScriptRemakesThePicture) {
    const fs::path script = fs::path(LINEUP_ASSET_DIR).parent_path() / "docs" / "lobby.script";
    ASSERT_TRUE(fs::is_regular_file(script)) << script;
    const fs::path work = fs::path(::testing::TempDir()) / "lineup_readme_screenshot";
    fs::remove_all(work);
    fs::create_directories(work / "docs");
    fs::create_directories(work / "data");
    const std::string command = "cd '" + work.string() + "' && SDL_AUDIODRIVER=dummy '" + LINEUP_BINARY +
                                "' --offscreen --no-audio --size 540x960 --seed 1 --set language=zh-Hans --data-dir data"
                                " --script '" + script.string() + "' > run.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (work / "run.log");
    const fs::path picture = work / "docs" / "lobby.png";
    ASSERT_TRUE(fs::is_regular_file(picture));
    EXPECT_LT(fs::file_size(picture), 300u * 1024u);
    fs::remove_all(work);
}
