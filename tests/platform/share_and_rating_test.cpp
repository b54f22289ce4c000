// Sharing through the chat host, whose only sign of a share is the time the player was away,
// or through the device's own share sheet, which tells; and the rating prompt, whose answer is
// kept.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Clock.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "platform/MiniGameADSDK.h"
#include "platform/SDKTool.h"
#include "support/RecordedDevice.h"
#include "support/TestGame.h"

TEST(Share, CountsOnlyWhenThePlayerWasAwayMoreThanThreeSeconds) {
    struct Case {
        int secondsAway;
        bool rewarded;
        const char* result;
    };
    const Case cases[] = {{0, false, "abandoned"}, {3, false, "abandoned"}, {4, true, "done"}, {60, true, "done"}};
    for (const Case& c : cases) {
        TestGame game;
        game.AcceptAgreementAndLogIn();
        int rewards = 0;
        MiniGameADSDK* share = MiniGameADSDK::Instance();
        ASSERT_TRUE(share);
        share->ShareToFriend(GameEvent<>([&rewards] { ++rewards; }), {});
        ASSERT_EQ(game.chatHost().calls, std::vector<std::string>{"ShareAppMessage"});
        EXPECT_TRUE(share->m_bIsShare);
        engine::Clock::Advance(c.secondsAway);
        game.Host("OnShow");
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.secondsAway << " s away";
        EXPECT_EQ(game.Dump()["share"]["result"], c.result) << c.secondsAway << " s away";
        EXPECT_FALSE(share->m_bIsShare);
        // Coming back again later is no second share.
        engine::Clock::Advance(60);
        game.Host("OnShow");
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.secondsAway << " s away";
    }
}

// A device with a share sheet of its own (a phone's browser) shares there: the share counts
// when the sheet says it went out, however soon, and not when it was cancelled or failed,
// however long it stayed open; the chat host is not asked.
TEST(Share, OnADeviceWithAShareSheetTheSheetTellsWhetherItCounts) {
    struct Case {
        engine::ShareOutcome outcome;
        int secondsOpen;
        bool rewarded;
        const char* result;
    };
    const Case cases[] = {{engine::ShareOutcome::Shared, 0, true, "done"},
                          {engine::ShareOutcome::Cancelled, 60, false, "abandoned"},
                          {engine::ShareOutcome::Failed, 0, false, "abandoned"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        RecordedDevice device;
        device->shareSheet = true;
        TestGame game;
        game.AcceptAgreementAndLogIn();
        int rewards = 0;
        MiniGameADSDK* share = MiniGameADSDK::Instance();
        share->ShareToFriend(GameEvent<>([&rewards] { ++rewards; }), {});
        ASSERT_EQ(device->sheets.size(), 1u);
        const engine::ShareRequest& asked = device->sheets[0].request;
        EXPECT_EQ(asked.title, share->lastShareTitle());
        EXPECT_EQ(asked.text, asked.title);
        EXPECT_TRUE(asked.pngFile.empty());
        EXPECT_TRUE(game.chatHost().calls.empty());
        engine::Clock::Advance(c.secondsOpen);
        game.Advance(0.5);
        EXPECT_EQ(rewards, 0);  // nothing counts while the sheet is open
        EXPECT_TRUE(share->m_bIsShare);
        *device->sheets[0].outcome = c.outcome;
        game.Advance(0.5);
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
        EXPECT_EQ(game.Dump()["share"]["result"], c.result);
        EXPECT_FALSE(share->m_bIsShare);
        game.Host("OnShow");  // the game shown again is no second share
        game.Advance(0.5);
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    }
}

TEST(Share, SharesOneOfTheBuiltInPicturesAndTitles) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    MiniGameADSDK* share = MiniGameADSDK::Instance();
    share->ShareToFriend({}, {});
    const auto& shared = game.chatHost().shared;
    ASSERT_EQ(shared.size(), 2u);
    const auto& pictures = share->list_shareImgUrl;
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), shared[1]), pictures.end()) << shared[1];
    EXPECT_TRUE(shared[0] == "高智商才能通关了游戏，你要来试试么？" || shared[0] == "这游戏太难玩了，快来帮我过关吧！")
        << shared[0];
    // The pictures went into the in-memory share text for the next share.
    EXPECT_EQ(GameSave::Instance().ShareImgUrl, pictures[0] + "," + pictures[1]);
}

TEST(Share, TheShareMenuWithoutRemoteTextsGetsABuiltInPictureAndNoTitle) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    MiniGameADSDK* share = MiniGameADSDK::Instance();
    share->randRightTopShare();
    const auto& menu = game.chatHost().menu;
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0], "");
    EXPECT_NE(std::find(share->list_shareImgUrl.begin(), share->list_shareImgUrl.end(), menu[1]),
              share->list_shareImgUrl.end());
    // Remote pictures and titles of the same count go together.
    GameSave::Instance().ShareRightTopUrl = "p1,p2";
    GameSave::Instance().ShareRightTopText = "t1,t2";
    share->randRightTopShare();
    EXPECT_TRUE((menu == std::vector<std::string>{"t1", "p1"}) || (menu == std::vector<std::string>{"t2", "p2"}));
}

TEST(Share, TheChatHostsVideoPaysOnlyWhenItPlayedToItsEnd) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    MiniGameADSDK* share = MiniGameADSDK::Instance();
    int paid = 0;
    share->WxRewardedVideoCloseCallback.Set(GameEvent<>([&paid] { ++paid; }));
    share->ShowRewardedVideo_WX();
    game.Host("OnRewardedVideoClose", "0");  // closed early
    EXPECT_EQ(paid, 0);
    share->WxRewardedVideoCloseCallback.Set(GameEvent<>([&paid] { ++paid; }));
    share->ShowRewardedVideo_WX();
    game.Host("OnRewardedVideoClose", "1");
    EXPECT_EQ(paid, 1);
}

TEST(Rating, TheAnswerIsKeptAndARatedPlayerIsNotAskedAgain) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    SDKTool* tool = SDKTool::Instance();
    ASSERT_TRUE(tool);
    int thanked = 0;
    tool->Rate("title", "text", "yes", "no", "thanks", GameEvent<>([&thanked] { ++thanked; }));
    ASSERT_EQ(game.host().Count("RateWithTip"), 1);
    EXPECT_EQ(game.host().lastArguments["RateWithTip"][0], "SDKTool");  // where the service answers
    game.Host("RateTipOkBlock");
    game.Host("RateBlock");
    EXPECT_EQ(thanked, 1);
    EXPECT_EQ(PreferenceStore::GetInt("SDK_Evaluated", 0), 1);
    EXPECT_EQ(game.Dump()["rating"]["answer"], "rated");

    game.Restart();
    game.ReportLogin();
    EXPECT_EQ(game.Dump()["rating"]["answer"], "rated");
    SDKTool::Instance()->Rate("title", "text", "yes", "no", "thanks", {});
    EXPECT_EQ(game.host().Count("RateWithTip"), 0);
}

TEST(Rating, ADeclineStoresNothingAndTheNextRunAsksAgain) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    SDKTool::Instance()->Rate("title", "text", "yes", "no", "thanks", {});
    game.Host("RateTipCancelBlock");
    game.Host("RateBlock");  // no rating follows a decline
    EXPECT_EQ(game.Dump()["rating"]["answer"], "declined");
    EXPECT_FALSE(PreferenceStore::HasKey("SDK_Evaluated"));
    EXPECT_EQ(game.Dump()["rating"]["asked"], 1);
}

TEST(Network, TheCheckFollowsTheChatHostsReachability) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, true}, {7, false}};
    for (auto [reachability, online] : cases) {
        game.chatHost().network = reachability;
        EXPECT_EQ(SDKTool::Instance()->IsNetworking(), online) << reachability;
        EXPECT_EQ(SDKTool::Instance()->GetNetworkReachabilityType(), reachability);
    }
}
