// Sharing through the chat host, whose only sign of a share is the time the player was away,
// and the rating prompt, whose answer is kept.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Clock.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "platform/MiniGameADSDK.h"
#include "platform/SDKTool.h"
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
    EXPECT_TRUE(shared[0] == "高智商才能通关了游戏，你要来试试么？" || shared[0] == "这游戏太难玩了，快来帮我过关吧！") << shared[0];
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
