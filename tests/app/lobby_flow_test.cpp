// The lobby: modes, side screens, free gold with its cool-down, the health notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "support/TestGame.h"

namespace {
class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override { game.AcceptAgreementAndLogIn(); }
    // The host plays the whole rewarded video.
    void WatchVideo() { game.Host("watchVideoComplete"); }
    TestGame game;
};
}  // namespace

TEST_F(LobbyTest, CollectedGoldFliesToThePanelWhichCountsUp) {
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    WatchVideo();
    game.Frames(1);
    game.Tap("UI_Reward/BG/btn_video");
    WatchVideo();
    EXPECT_EQ(game.Dump()["coins_in_flight"], 0);
    game.Tap("UI_Reward/BG/btn_getReward");
    ASSERT_EQ(GameSave::Instance().Gold(), 20);  // ten, and five doubled
    EXPECT_GT(game.Dump()["coins_in_flight"], 0);
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/Gold/GoldValueText"), "10") << "the number waits for the coins";

    std::vector<int> shown;
    for (int frame = 0; frame < 70; ++frame) {
        game.Frames(1);
        shown.push_back(std::stoi(game.TextAt("UI_Lobby/BG/Gold/GoldValueText")));
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only counts up";
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int gold) { return gold > 10 && gold < 20; }))
        << "it passes the numbers between";
    EXPECT_EQ(shown.back(), 20);
    EXPECT_EQ(game.Dump()["coins_in_flight"], 0) << "every coin landed";
}

TEST_F(LobbyTest, ShowsGoldAndTheClassicBestScore) {
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/Gold/GoldValueText"), "10");
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/Gold/HighScoreText"), "0");
    EXPECT_FALSE(game.IsActive("UI_Lobby/BG/Gold/GoldBtn"));
}

TEST_F(LobbyTest, EachModeButtonStartsItsModeOnce) {
    struct Case {
        const char* button;
        const char* mode;
        int rows;
        int lineLength;
    };
    const Case cases[] = {{"UI_Lobby/BG/Arder9x9Btn", "Arder9x9", 9, 5},
                          {"UI_Lobby/BG/Classic9x9Btn", "Classic9x9", 9, 5},
                          {"UI_Lobby/BG/Classic7x7Btn", "Classic7x7", 7, 4},
                          {"UI_Lobby/BG/SpecialBtn", "Special", 9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        game.Tap(c.button);
        auto dump = game.Dump();
        EXPECT_EQ(dump["app_state"], "State_Game");
        EXPECT_EQ(dump["mode"], c.mode);
        EXPECT_EQ(GameSave::Instance().SaveMapKey, std::string("SaveMap_") + c.mode);
        EXPECT_FALSE(game.IsOpen("UI_Lobby"));
        // Back to the lobby once the first drop has landed: a fresh lobby state and screen.
        game.Advance(1);
        game.Tap("UI_Game/BG/PauseBtn");
        game.Tap("UI_Pause/BG/SaveBtn");
        dump = game.Dump();
        EXPECT_EQ(dump["app_state"], "State_Lobby");
        EXPECT_EQ(dump["screens"], nlohmann::json::array({"UI_Lobby"}));
    }
}

TEST_F(LobbyTest, HelpHidesTheModesAndClosingBringsThemBack) {
    game.Tap("UI_Lobby/BG/HelpBtn");
    EXPECT_TRUE(game.IsOpen("UI_Help"));
    EXPECT_FALSE(game.IsActive("UI_Lobby/BG/Classic9x9Btn"));
    EXPECT_FALSE(game.IsActive("UI_Lobby/BG/Logo"));
    EXPECT_TRUE(game.IsActive("UI_Lobby/BG/Gold"));
    game.Tap("UI_Help/GoBack");
    EXPECT_FALSE(game.IsOpen("UI_Help"));
    EXPECT_TRUE(game.IsActive("UI_Lobby/BG/Classic9x9Btn"));
}

TEST_F(LobbyTest, SettingsSwitchesPersistAcrossARestart) {
    game.Tap("UI_Lobby/BG/SettingBtn");
    ASSERT_TRUE(game.IsOpen("UI_Setting"));
    game.Tap("UI_Setting/BG/MusicBg");
    EXPECT_EQ(PreferenceStore::GetInt("BGMMusic_SetUp", 0), 1);
    game.Tap("UI_Setting/BG/CloseBtn");
    EXPECT_TRUE(game.IsActive("UI_Lobby/BG/Classic9x9Btn"));
    game.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("BGMMusic_SetUp", 0), 1);
    // With music off, starting up plays no music.
    for (auto& heard : engine::AudioSource::Heard()) EXPECT_NE(heard.clip.rfind("Sound/bgm/", 0), 0u) << heard.clip;
}

TEST_F(LobbyTest, FreeGoldPaysFiveOrTenAndStartsTheCoolDown) {
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    WatchVideo();
    game.Frames(1);
    ASSERT_TRUE(game.IsOpen("UI_Reward"));
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/ShopBtn/text_shareCD"), "03:00");
    game.Tap("UI_Reward/BG/btn_getReward");
    EXPECT_EQ(GameSave::Instance().Gold(), 15);
    game.Advance(1.2);  // the coins land and the panel counts up
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/Gold/GoldValueText"), "15");
    EXPECT_TRUE(game.IsActive("UI_Lobby/BG/Classic9x9Btn"));

    // During the cool-down another request shows no video.
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
}

TEST_F(LobbyTest, TheDoubledRewardPaysTen) {
    game.Tap("UI_Lobby/BG/ShopBtn");
    WatchVideo();
    game.Frames(1);
    game.Tap("UI_Reward/BG/btn_video");
    WatchVideo();  // the doubling video
    game.Frames(1);
    EXPECT_EQ(game.TextAt("UI_Reward/BG/text_getPropCount"), "x10");
    game.Tap("UI_Reward/BG/btn_getReward");
    EXPECT_EQ(GameSave::Instance().Gold(), 20);
}

TEST_F(LobbyTest, TheCountdownTicksOncePerSecondAndThenDisappears) {
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    WatchVideo();
    game.Frames(1);
    game.Tap("UI_Reward/BG/btn_close");
    game.Advance(1.0);
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/ShopBtn/text_shareCD"), "02:59");
    game.Advance(177.0);
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/ShopBtn/text_shareCD"), "00:02");
    // The last tick writes 00:01 and, its count being spent, hides the countdown at once.
    game.Advance(1.0);
    EXPECT_FALSE(game.IsActive("UI_Lobby/BG/ShopBtn/text_shareCD"));
    EXPECT_TRUE(game.IsActive("UI_Lobby/BG/ShopBtn"));
}

TEST_F(LobbyTest, FreeGoldIsRefusedUntilThreeWholeMinutesHavePassed) {
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    WatchVideo();
    game.Frames(1);
    game.Tap("UI_Reward/BG/btn_close");
    engine::Clock::Advance(2 * 60 + 59);
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    engine::Clock::Advance(1);
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 2);
}

TEST_F(LobbyTest, ALobbyBuiltDuringTheCoolDownCountsOnFromTheLastReward) {
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    WatchVideo();
    game.Frames(1);
    game.Tap("UI_Reward/BG/btn_close");
    engine::Clock::Advance(70);
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(1);
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/ShopBtn/text_shareCD"), "01:50");
}

TEST_F(LobbyTest, TheAgePageCancelsThePendingHideAndClosesTheNotice) {
    game.Tap("UI_Lobby/Spr_health_notice/btn_suit_age_info");
    EXPECT_TRUE(game.IsActive("UI_Lobby/Spr_health_notice/Spr_notice_bg"));
    game.Advance(3);  // the age report's delayed hide was cancelled
    EXPECT_TRUE(game.IsActive("UI_Lobby/Spr_health_notice"));
    game.Tap("UI_Lobby/Spr_health_notice/Spr_notice_bg/btn_notice_sure");
    EXPECT_FALSE(game.IsActive("UI_Lobby/Spr_health_notice"));
}

TEST_F(LobbyTest, TheBackKeyAsksTheHostToExit) {
    game.app().scene().PressBack();
    game.Frames(1);
    EXPECT_EQ(game.host().Count("exitGame"), 1);
}

TEST(LobbyPlatforms, OfferAdaptsToThePlatformTheHostReports) {
    struct Case {
        const char* platform;
        bool shopShown;
        bool moreShown;
        const char* logo;
    };
    const Case cases[] = {{"0", true, false, "Logo/logo"},
                          {"1", true, false, "Logo/logo"},
                          {"2", false, true, "Logo/logo"},
                          {"4", false, false, "Logo/logo_yyb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        TestGame::Setup setup;
        setup.platformId = c.platform;
        TestGame game(setup);
        game.AcceptAgreementAndLogIn();
        EXPECT_EQ(game.IsActive("UI_Lobby/BG/ShopBtn"), c.shopShown);
        EXPECT_EQ(game.IsActive("UI_Lobby/BG/MoreBtn"), c.moreShown);
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/ShopBtn/text_freeGold"), std::string(c.platform) == "0" ? "视频"
                                                                    : c.shopShown                  ? "免费金币"
                                                                                                   : "");
        EXPECT_EQ(game.SpriteAt("UI_Lobby/BG/Logo"), c.logo);
    }
}

// Every control of the lobby stands clear of the others and inside the screen, on the design's
// shape, on tall phones, a tablet and a landscape window, on each platform's layout.
TEST(LobbyLayout, NoControlOverlapsAnotherOnAnyScreenOrPlatform) {
    // The panels show through their texts; every control here must also be reachable by a tap.
    const char* const always[] = {"BG/Gold/GoldValueText",
                                  "BG/Gold/HighScoreText",
                                  "BG/Logo/Title",
                                  "BG/FreeGoldBtn",
                                  "BG/Classic9x9Btn",
                                  "BG/Classic7x7Btn",
                                  "BG/Arder9x9Btn",
                                  "BG/SpecialBtn",
                                  "BG/SignBtn",
                                  "BG/RankBtn",
                                  "BG/HelpBtn",
                                  "BG/SettingBtn"};
    const char* const sometimes[] = {"BG/ShopBtn", "BG/MoreBtn", "BG/ManorBtn", "BG/SkinShopBtn"};
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{750, 1334}, Screen{1080, 2340}, Screen{720, 1280}, Screen{1170, 2532},
                                Screen{1080, 2400}, Screen{1536, 2048}, Screen{1920, 1080}}) {
        for (const char* platform : {"0", "2", "4"}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " platform " + platform);
            TestGame::Setup setup = TestGame::Setup::Window(screen.width, screen.height);
            setup.platformId = platform;
            TestGame game(setup);
            game.AcceptAgreementAndLogIn();
            const nlohmann::json rects = game.Dump()["rects"];
            struct Shown {
                std::string path;
                float left, top, right, bottom;
            };
            std::vector<Shown> shown;
            auto add = [&](const char* control, bool required) {
                const std::string path = std::string("UI_Lobby/") + control;
                EXPECT_TRUE(rects.contains(path) || !required) << path << " is hidden or covered";
                if (!rects.contains(path)) return;
                const nlohmann::json& r = rects[path];
                shown.push_back(
                    {path, r[0], r[1], r[0].get<float>() + r[2].get<float>(), r[1].get<float>() + r[3].get<float>()});
            };
            for (const char* control : always) add(control, true);
            for (const char* control : sometimes) add(control, false);
            EXPECT_EQ(rects.contains("UI_Lobby/BG/ShopBtn"), std::string(platform) == "0");
            EXPECT_EQ(rects.contains("UI_Lobby/BG/MoreBtn"), std::string(platform) == "2");
            for (size_t i = 0; i < shown.size(); ++i) {
                const Shown& a = shown[i];
                EXPECT_GE(a.left, 0) << a.path;
                EXPECT_LE(a.right, screen.width) << a.path;
                EXPECT_GE(a.top, 0) << a.path;
                EXPECT_LE(a.bottom, screen.height) << a.path;
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    const Shown& b = shown[j];
                    const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                    EXPECT_TRUE(apart) << a.path << " overlaps " << b.path;
                }
            }
        }
    }
}

// The menu row is centred whatever it holds: the gaps are equal and the middle sits at the
// middle of the screen, with the video button on (platform 0) and off (platform 2).
TEST(LobbyLayout, TheMenuRowIsCentredWhateverItHolds) {
    for (const char* platform : {"0", "2"}) {
        SCOPED_TRACE(platform);
        TestGame::Setup setup;
        setup.platformId = platform;
        TestGame game(setup);
        game.AcceptAgreementAndLogIn();
        const nlohmann::json rects = game.Dump()["rects"];
        std::vector<float> centres;
        for (const char* name : {"SignBtn", "ShopBtn", "ManorBtn", "SkinShopBtn", "RankBtn", "HelpBtn", "SettingBtn"}) {
            const std::string path = std::string("UI_Lobby/BG/") + name;
            if (rects.contains(path)) centres.push_back(rects[path][0].get<float>() + rects[path][2].get<float>() / 2);
        }
        ASSERT_GE(centres.size(), 4u);
        EXPECT_NEAR((centres.front() + centres.back()) / 2, 750 / 2.0f, 1.0f);
        for (size_t i = 2; i < centres.size(); ++i)
            EXPECT_NEAR(centres[i] - centres[i - 1], centres[1] - centres[0], 1.0f);
    }
}
