// The screenshot share writes a picture into the player's pictures folder and says where.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/Screen.h"
#include "platform/ScreenshotShare.h"
#include "support/TestGame.h"

namespace {
// Points $XDG_PICTURES_DIR at a fresh folder (not made yet) for the test's life.
struct PicturesFolder {
    PicturesFolder() {
        root = std::filesystem::temp_directory_path() / ("lineup-pictures-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        folder = root / "Pictures";
        const char* before = std::getenv("XDG_PICTURES_DIR");
        if (before) previous = before;
        setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    }
    ~PicturesFolder() {
        if (previous.empty())
            unsetenv("XDG_PICTURES_DIR");
        else
            setenv("XDG_PICTURES_DIR", previous.c_str(), 1);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root, folder;
    std::string previous;
};

uint32_t BigEndianAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}
}  // namespace

TEST(ScreenshotShare, WritesAPngIntoThePicturesFolderAndTheHostSharesItOnce) {
    PicturesFolder pictures;
    TestGame game;
    game.AcceptAgreementAndLogIn();
    ScreenshotShare* share = ScreenshotShare::Instance();
    ASSERT_TRUE(share);
    int shared = 0, failed = 0, taken = 0;
    ASSERT_TRUE(share->StartShotScreen(GameEvent<>([&] { ++shared; }), GameEvent<>([&] { ++failed; }),
                                       GameEvent<>([&] { ++taken; }), true));
    // A second capture while one runs is refused and changes nothing.
    EXPECT_FALSE(share->StartShotScreen(GameEvent<>([&] { shared += 10; }), {}, {}, true));
    game.Frames(3);
    ASSERT_EQ(taken, 1);
    const std::filesystem::path file = share->imageUrl;
    EXPECT_EQ(file.parent_path(), pictures.folder);
    EXPECT_EQ(file.filename(), "LineUp-20261223-100000.png");
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(BigEndianAt(bytes, 16), static_cast<uint32_t>(engine::Screen::width));
    EXPECT_EQ(BigEndianAt(bytes, 20), static_cast<uint32_t>(engine::Screen::height));
    EXPECT_EQ(game.Dump()["share"]["screenshot"], file.string());

    ASSERT_EQ(game.host().Count("shareImage"), 1);
    EXPECT_EQ(game.host().lastArguments["shareImage"], std::vector<std::string>{file.string()});
    game.Host("ShareCallBack", "Success");
    game.Host("ShareCallBack", "Success");  // the host answers twice
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(game.Dump()["share"]["screenshot_result"], "shared");

    // The next picture of the same second does not overwrite this one.
    ASSERT_TRUE(share->StartShotScreen({}, {}, {}, true));
    game.Frames(3);
    EXPECT_EQ(std::filesystem::path(share->imageUrl).filename(), "LineUp-20261223-100000-2.png");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(ScreenshotShare, AFolderThatCannotBeMadeFailsTheShareAndSaysSo) {
    PicturesFolder pictures;
    std::filesystem::create_directories(pictures.root);
    std::ofstream(pictures.folder) << "a file where the folder should be";
    TestGame game;
    game.AcceptAgreementAndLogIn();
    int shared = 0, failed = 0;
    ASSERT_TRUE(ScreenshotShare::Instance()->StartShotScreen(GameEvent<>([&] { ++shared; }),
                                                             GameEvent<>([&] { ++failed; }), {}, true));
    game.Frames(3);
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(game.Dump()["share"]["screenshot_result"], "failed");
    EXPECT_FALSE(ScreenshotShare::Instance()->isShootingScreen);
}
