// The screenshot share writes a picture into the player's pictures folder and says where, and
// hands it to the host, or to the device's own share sheet where that takes pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/Screen.h"
#include "platform/ScreenshotShare.h"
#include "support/FileSizeLimit.h"
#include "support/PicturesFolder.h"
#include "support/RecordedDevice.h"
#include "support/ScreenCases.h"
#include "support/TestGame.h"

namespace {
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

// Where the device's share sheet takes pictures the picture goes there, and what the player
// did in it is the share's outcome; a sheet that takes no files leaves the share to the host.
TEST(ScreenshotShare, ADeviceSheetThatTakesPicturesSharesTheFileAndTellsTheOutcome) {
    struct Case {
        bool takesFiles;
        engine::ShareOutcome outcome;
        const char* result;  // null: the host is asked instead
    };
    const Case cases[] = {{true, engine::ShareOutcome::Shared, "shared"},
                          {true, engine::ShareOutcome::Cancelled, "failed"},
                          {true, engine::ShareOutcome::Failed, "failed"},
                          {false, engine::ShareOutcome::Shared, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result ? c.result : "a sheet without files");
        PicturesFolder pictures;
        RecordedDevice device;
        device->shareSheet = true;
        device->shareSheetTakesFiles = c.takesFiles;
        TestGame game;
        game.AcceptAgreementAndLogIn();
        ScreenshotShare* share = ScreenshotShare::Instance();
        int shared = 0, failed = 0;
        ASSERT_TRUE(share->StartShotScreen(GameEvent<>([&] { ++shared; }), GameEvent<>([&] { ++failed; }), {}, true));
        game.Frames(3);
        if (!c.result) {
            EXPECT_TRUE(device->sheets.empty());
            EXPECT_EQ(game.host().Count("shareImage"), 1);
            continue;
        }
        ASSERT_EQ(device->sheets.size(), 1u);
        EXPECT_EQ(device->sheets[0].request.pngFile, share->imageUrl);
        EXPECT_TRUE(std::filesystem::exists(share->imageUrl));
        EXPECT_EQ(game.host().Count("shareImage"), 0);
        game.Advance(1);
        EXPECT_EQ(shared + failed, 0);  // nothing counts while the sheet is open
        *device->sheets[0].outcome = c.outcome;
        game.Advance(0.5);
        EXPECT_EQ(game.Dump()["share"]["screenshot_result"], c.result);
        EXPECT_EQ(shared, c.outcome == engine::ShareOutcome::Shared ? 1 : 0);
        EXPECT_EQ(failed, c.outcome == engine::ShareOutcome::Shared ? 0 : 1);
    }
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

// A disk that fills up while the picture is written: the player is told the picture was not
// saved, and the pictures folder keeps no cut or empty file.
TEST(ScreenshotShare, APictureTheDiskCannotHoldIsToldAsNotSavedAndLeavesNoFile) {
    struct Case {
        const char* what;
        bool offscreen;  // the screen drawn into memory; else headless, with the default picture
    };
    const Case cases[] = {{"the default picture", false}, {"the screen's picture", true}};
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicturesFolder pictures;
        std::filesystem::create_directories(pictures.folder);
        TestGame::Setup setup = TestGame::Setup::Window(450, 800);
        setup.offscreen = c.offscreen;
        TestGame game(setup);
        screen_cases::InRound(game);
        game.Tap(screen_cases::RoundScreen() + "/BG/PauseBtn");
        game.Advance(0.5);
        {
            FileSizeLimit full(16 * 1024);  // either picture takes more
            if (!full.set()) GTEST_SKIP() << "this machine takes no file size limit";
            game.Tap("UI_Pause/BG/ScreenshotBtn");
            game.Frames(3);
        }
        EXPECT_EQ(game.TextAt("Toast/Text"), "截图保存失败");
        EXPECT_EQ(game.Dump()["share"]["screenshot_result"], "failed");
        EXPECT_TRUE(game.Dump()["share"]["screenshot"].is_null());
        EXPECT_EQ(game.host().Count("shareImage"), 0);
        EXPECT_TRUE(std::filesystem::is_empty(pictures.folder)) << "a cut picture is left";
    }
}

// The host's share answer counts only for a picture the game handed it, and only once.
TEST(ScreenshotShare, AShareAnswerNobodyAskedForReachesNothing) {
    PicturesFolder pictures;
    TestGame game;
    game.AcceptAgreementAndLogIn();
    game.Host("ShareCallBack", "Success");  // no picture taken yet
    EXPECT_TRUE(game.Dump()["share"]["screenshot_result"].is_null());
    int shared = 0, failed = 0;
    ASSERT_TRUE(ScreenshotShare::Instance()->StartShotScreen(GameEvent<>([&] { ++shared; }),
                                                             GameEvent<>([&] { ++failed; }), {}, false));
    game.Host("ShareCallBack", "Success");  // before the picture is written and handed over
    EXPECT_EQ(shared, 0);
    game.Frames(3);
    game.Host("ShareCallBack", "Fail");
    game.Host("ShareCallBack", "Success");  // a second answer after the first
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(game.Dump()["share"]["screenshot_result"], "failed");
}

// Drawn offscreen, the picture is the screen as it stands when it is taken, not a surface
// left blank because no frame was shown since.
TEST(ScreenshotShare, TheOffscreenPictureIsTheScreenAsItStands) {
    PicturesFolder pictures;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TestGame::Setup setup = TestGame::Setup::Window(450, 800);
    setup.offscreen = true;
    TestGame game(setup);
    game.AcceptAgreementAndLogIn();
    game.Advance(1);
    ScreenshotShare* share = ScreenshotShare::Instance();
    ASSERT_TRUE(share->StartShotScreen({}, {}, {}, true));
    game.Frames(3);
    ASSERT_FALSE(share->imageUrl.empty());
    SDL_Surface* picture = IMG_Load(share->imageUrl.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 8)
        for (int x = 0; x < rgba->w; x += 8)
            colours.insert(static_cast<const uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
    SDL_FreeSurface(rgba);
    EXPECT_GT(colours.size(), 20u) << "the lobby's picture is all of a few colours";
}

TEST(ScreenshotShare, ThePicturesFolderIsTheAbsoluteOneSetOrHomesPictures) {
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string expected;
    };
    const std::string home = "/home/player";
    const Case cases[] = {
        {"/data/shots", "/data/shots"}, {nullptr, home + "/Pictures"},          {"", home + "/Pictures"},
        {"shots", home + "/Pictures"},  {"$HOME/Pictures", home + "/Pictures"},
    };
    PicturesFolder restoreXdg;
    const char* before = std::getenv("HOME");
    const std::string previousHome = before ? before : "";
    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_PICTURES_DIR", c.xdg, 1);
        else
            unsetenv("XDG_PICTURES_DIR");
        EXPECT_EQ(ScreenshotShare::PicturesFolder(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "unset");
    }
    if (before)
        setenv("HOME", previousHome.c_str(), 1);
    else
        unsetenv("HOME");
}
