// The lobby: modes, side screens, free gold with its cool-down, the health notice.
#include <gtest/gtest.h>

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
                          {"UI_Lobby/BG/Classic7x7Btn", "Classic7x7", 7, 4}};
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
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/ShopBtn/text_freeGold"), std::string(c.platform) == "0" ? "视频" : c.shopShown ? "免费金币" : "");
        EXPECT_EQ(game.SpriteAt("UI_Lobby/BG/Logo"), c.logo);
    }
}
