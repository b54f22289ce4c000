// The desktop's stand-in for the phone host, played through the whole game: the guest
// login and the age it reports from the build's settings, the rewarded video overlay that
// pays only when it has run to its end, quitting, and the pages a desktop does not have.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameControl.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "persist/CurrentPlayer.h"
#include "persist/GameSave.h"
#include "platform/CallAndroid.h"
#include "platform/DesktopHost.h"
#include "support/TestGame.h"

namespace {
constexpr int kFramesPerSecond = 60;
constexpr int kVideoSeconds = 4;
const std::string kOverlay = "HostVideo";
const std::string kCloseButton = "HostVideo/Panel/CloseBtn";

TestGame::Setup DesktopSetup() {
    TestGame::Setup setup;
    setup.desktopHost = true;
    // Values unlike the defaults, so a report can only have come from the settings.
    setup.settings = {{"desktopPlatformId", "3"},
                      {"desktopGuestAccount", "guest-desk"},
                      {"desktopAge", "31"},
                      {"desktopVideoSeconds", std::to_string(kVideoSeconds)}};
    return setup;
}

// Frames run until the condition holds (checked after each frame); -1 if it never does.
int FramesUntil(TestGame& game, const std::function<bool()>& condition, int limit = 20 * kFramesPerSecond) {
    for (int frame = 1; frame <= limit; ++frame) {
        game.Frames(1);
        if (condition()) return frame;
    }
    return -1;
}

constexpr int Frames(double seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5); }

class DesktopHostTest : public ::testing::Test {
protected:
    CallAndroid& Bridge() { return *CallAndroid::Instance(); }
    bool LoggedIn() { return GameSave::Instance().m_strAccountID == "guest-desk"; }
    bool AgeReported() { return CurrentPlayer::Ins().UserAge == 31; }
    bool OverlayShown() { return game.IsActive(kOverlay); }
    int OverlayCount() {
        int count = 0;
        engine::Node* root = game.app().scene().root();
        for (size_t i = 0; i < root->childCount(); ++i) count += root->child(i)->name() == kOverlay;
        return count;
    }
    // The first start as a player goes through it: the agreement, then the host's answers.
    void LogIn() {
        game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
        game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
        game.Advance(0.1 + DesktopHost::kLoginDelaySeconds + DesktopHost::kAgeDelaySeconds + 0.1);
        ASSERT_TRUE(LoggedIn());
        ASSERT_TRUE(AgeReported());
    }
    // A video asked for as the game's screens ask for one; the count is what it paid.
    void RequestVideo(int& paid) {
        Bridge().showVideoForAndroid(GameEvent<>([&paid] { ++paid; }), 0);
    }

    TestGame game{DesktopSetup()};
};
}  // namespace

// Each case boots its own game, so none runs beside a fixture's.
TEST(DesktopHost, EachLoginIsAnsweredAfterAMomentWithPlatformAccountAndThenTheAge) {
    struct Case {
        const char* name;
        void (CallAndroid::*login)();
    };
    const Case cases[] = {{"privacy prompt", &CallAndroid::Call_Login},
                          {"QQ", &CallAndroid::loginByQQ},
                          {"WeChat", &CallAndroid::loginByWX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame fresh(DesktopSetup());
        auto* bridge = CallAndroid::Instance();
        ASSERT_NE(bridge, nullptr);
        (bridge->*c.login)();

        const int loginFrame = FramesUntil(fresh, [] { return GameSave::Instance().m_strAccountID == "guest-desk"; });
        EXPECT_NEAR(loginFrame, Frames(DesktopHost::kLoginDelaySeconds), 1);
        EXPECT_EQ(GameSave::Instance().m_strPlatformID, "3");
        EXPECT_EQ(CurrentPlayer::Ins().UserAge, 20) << "the age comes later than the account";
        fresh.Frames(1);
        EXPECT_EQ(fresh.Dump()["screens"], nlohmann::json::array({"UI_Lobby"})) << "the account report logs in";

        const int ageFrame = FramesUntil(fresh, [] { return CurrentPlayer::Ins().UserAge == 31; });
        EXPECT_NEAR(ageFrame + 1, Frames(DesktopHost::kAgeDelaySeconds), 1);
        // The age report reaches the lobby: its health notice goes 2.5 s later.
        EXPECT_TRUE(fresh.IsActive("UI_Lobby/Spr_health_notice"));
        fresh.Advance(2.6);
        EXPECT_FALSE(fresh.IsActive("UI_Lobby/Spr_health_notice"));
    }
}

TEST_F(DesktopHostTest, TheFirstStartLogsInOnceTheAgreementIsAccepted) {
    game.Advance(3);
    EXPECT_FALSE(LoggedIn()) << "no login before the agreement";
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
    // The page asks the host a tenth of a second after the tap, the host answers 0.4 s later.
    const int loginFrame = FramesUntil(game, [this] { return LoggedIn(); });
    EXPECT_NEAR(loginFrame, Frames(0.1 + DesktopHost::kLoginDelaySeconds), 2);
    game.Advance(DesktopHost::kAgeDelaySeconds + 0.05);
    EXPECT_TRUE(AgeReported());
    EXPECT_EQ(game.Dump()["app_state"], "State_Lobby");
}

TEST_F(DesktopHostTest, ASecondLoginWhileOneIsUnderwayIsAnsweredOnlyOnce) {
    Bridge().Call_Login();
    game.Advance(0.2);
    Bridge().loginByQQ();
    // Answered on the first request's time, not restarted by the second.
    EXPECT_NEAR(FramesUntil(game, [this] { return LoggedIn(); }), Frames(DesktopHost::kLoginDelaySeconds - 0.2), 1);
    game.Advance(DesktopHost::kAgeDelaySeconds + 0.05);
    ASSERT_TRUE(AgeReported());

    // A second answer would overwrite these.
    GameSave::Instance().m_strAccountID = "changed since";
    CurrentPlayer::Ins().UserAge = 44;
    game.Advance(2);
    EXPECT_EQ(GameSave::Instance().m_strAccountID, "changed since");
    EXPECT_EQ(CurrentPlayer::Ins().UserAge, 44);
}

TEST_F(DesktopHostTest, TheVideoCountsDownAndPaysOnceAtItsEndThenGoes) {
    LogIn();
    int paid = 0;
    RequestVideo(paid);
    game.Frames(1);
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(game.TextAt("HostVideo/Panel/Countdown"), "4 秒后获得奖励");
    // It covers the lobby: nothing under it can be tapped while it runs.
    EXPECT_NE(game.TapError("UI_Lobby/BG/HelpBtn").find("covered by"), std::string::npos);
    game.Advance(1.5);
    EXPECT_EQ(game.TextAt("HostVideo/Panel/Countdown"), "3 秒后获得奖励");
    EXPECT_EQ(paid, 0);

    const int paidFrame = FramesUntil(game, [&] { return paid > 0; });
    EXPECT_NEAR(paidFrame + Frames(1.5) + 1, Frames(kVideoSeconds), 1);
    EXPECT_EQ(paid, 1);
    game.Frames(1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(OverlayCount(), 0);
    game.Advance(kVideoSeconds + 1);
    EXPECT_EQ(paid, 1);
    game.Tap("UI_Lobby/BG/HelpBtn");
    EXPECT_TRUE(game.IsOpen("UI_Help")) << "the lobby takes taps again";
}

TEST_F(DesktopHostTest, ClosingTheVideoBeforeItsEndPaysNothing) {
    LogIn();
    struct Case {
        const char* name;
        int framesBeforeClose;
    };
    // The close tap takes a frame of its own; the last case closes in the video's last
    // frame but one.
    const Case cases[] = {
        {"at once", 0}, {"half way", Frames(kVideoSeconds / 2.0)}, {"at the last moment", Frames(kVideoSeconds) - 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int paid = 0;
        RequestVideo(paid);
        game.Frames(1 + c.framesBeforeClose);
        ASSERT_TRUE(OverlayShown());
        game.Tap(kCloseButton);
        game.Frames(1);
        EXPECT_FALSE(OverlayShown());
        game.Advance(kVideoSeconds + 1);
        EXPECT_EQ(paid, 0);
    }
}

TEST_F(DesktopHostTest, ASecondVideoAskedForWhileOneRunsShowsNoSecondOverlayAndPaysOnce) {
    LogIn();
    int first = 0, second = 0;
    RequestVideo(first);
    game.Advance(1);
    RequestVideo(second);
    game.Frames(1);
    EXPECT_EQ(OverlayCount(), 1);
    EXPECT_EQ(game.TextAt("HostVideo/Panel/Countdown"), "3 秒后获得奖励") << "the countdown did not restart";
    const int endFrame = FramesUntil(game, [&] { return first + second > 0; });
    EXPECT_NEAR(endFrame + Frames(1) + 1, Frames(kVideoSeconds), 1);
    game.Advance(kVideoSeconds + 1);
    EXPECT_EQ(first + second, 1);
    EXPECT_EQ(OverlayCount(), 0);

    // Once it has gone, the next request gets its own video.
    int third = 0;
    RequestVideo(third);
    game.Advance(kVideoSeconds + 0.1);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(first + second, 1);
}

TEST_F(DesktopHostTest, FreeGoldInARoundIsPaidThroughTheVideoWhichKeepsTheBoardFromTaps) {
    LogIn();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(2);
    ASSERT_EQ(game.Dump()["state"], "State_GameMoveBall");
    const int gold = GameSave::Instance().Gold();
    game.Tap("UI_Game/BG/FreeGoldBtn");
    ASSERT_TRUE(OverlayShown());
    std::string error;
    EXPECT_FALSE(GameControl::TapCell(game.app().scene(), 4, 4, error));
    EXPECT_NE(error.find("covered by HostVideo"), std::string::npos) << error;
    game.Advance(kVideoSeconds - 0.1);
    EXPECT_FALSE(game.IsOpen("UI_Reward"));
    game.Advance(0.2);
    ASSERT_TRUE(game.IsOpen("UI_Reward"));
    game.Tap("UI_Reward/BG/btn_getReward");
    EXPECT_EQ(GameSave::Instance().Gold(), gold + 5);
}

// As a phone's host does, the desktop asks the player before it leaves the game.
TEST_F(DesktopHostTest, TheBackKeyAsksTheHostToExitWhichAsksFirstThenSavesThePlayersDataAndQuits) {
    LogIn();
    engine::PreferenceStore::SetInt("desktop_host_test_key", 7);
    ASSERT_TRUE(engine::PreferenceStore::HasPendingWrites());
    game.Back();
    EXPECT_FALSE(game.app().scene().quitRequested());
    ASSERT_TRUE(game.IsOpen("UI_QuitConfirm"));
    game.Tap("UI_QuitConfirm/BG/ConfirmBtn");
    EXPECT_FALSE(engine::PreferenceStore::HasPendingWrites());
    EXPECT_TRUE(game.app().scene().quitRequested());
}

TEST_F(DesktopHostTest, TheMoreGamesPageOpensOverTheGameAndClosesBackToIt) {
    LogIn();
    const auto before = game.Dump();
    engine::Log::ClearRecent();
    Bridge().showMore();
    game.Advance(1);
    EXPECT_EQ(engine::Log::Recent().find("host call"), std::string::npos) << engine::Log::Recent();
    auto screens = before["screens"];
    screens.push_back("HostMoreGames");
    EXPECT_EQ(game.Dump()["screens"], screens);
    EXPECT_EQ(game.TextAt("HostMoreGames/Panel/Title"), "更多游戏");
    game.Tap("HostMoreGames/Panel/OkBtn");
    EXPECT_EQ(game.Dump()["screens"], before["screens"]);
    EXPECT_FALSE(game.app().scene().quitRequested());
    EXPECT_TRUE(LoggedIn());
}

// The store's sign-in: on platform 4 the host asks for the login page's QQ and WeChat buttons
// and logs in with the one the player taps; elsewhere it logs in after its privacy prompt.
TEST(DesktopHostPlatforms, EachStoreSignsInItsWayAndLaysTheLobbyOutForIt) {
    struct Case {
        const char* platform;
        bool loginButtons;
        const char* logo;
        bool moreGames;
    };
    const Case cases[] = {{"0", false, "Logo/logo", false},
                          {"1", false, "Logo/logo", false},
                          {"2", false, "Logo/logo", true},
                          {"4", true, "Logo/logo_yyb", false}};
    for (const Case& c : cases) {
        TestGame::Setup setup;
        setup.desktopHost = true;
        setup.settings = {{"desktopPlatformId", c.platform}};
        TestGame game(setup);
        game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
        game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
        game.Advance(1);
        EXPECT_EQ(game.IsActive("UI_LoginPage/btn_loginByQQ"), c.loginButtons) << c.platform;
        if (c.loginButtons) {
            EXPECT_TRUE(game.IsOpen("UI_LoginPage")) << c.platform;  // no login until the player picks one
            game.Tap("UI_LoginPage/btn_loginByQQ");
            game.Advance(1);
        }
        ASSERT_TRUE(game.IsOpen("UI_Lobby")) << c.platform;
        EXPECT_EQ(GameSave::Instance().m_strPlatformID, c.platform);
        EXPECT_EQ(game.SpriteAt("UI_Lobby/BG/Logo"), c.logo) << c.platform;
        EXPECT_EQ(game.IsActive("UI_Lobby/BG/MoreBtn"), c.moreGames) << c.platform;
        if (c.moreGames) {
            game.Tap("UI_Lobby/BG/MoreBtn");
            EXPECT_TRUE(game.IsActive("HostMoreGames")) << c.platform;
        }
    }
}

TEST_F(DesktopHostTest, AMethodTheHostDoesNotHaveIsRefused) {
    engine::Node* node = game.app().scene().root()->FindChild("DesktopHost");
    ASSERT_NE(node, nullptr);
    auto* host = node->GetComponent<DesktopHost>();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->CallStatic("payForGold"));
    EXPECT_TRUE(host->CallStatic("showLogin"));
}
