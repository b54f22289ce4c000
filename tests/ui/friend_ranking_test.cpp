// The friend ranking: the podium shows the leaderboard's top three once the chat host grants
// the friends permission, and the permission dialogue offers the host's settings page.
#include <gtest/gtest.h>

#include "support/TestGame.h"

namespace {
const std::string kGranted = R"({"scope.userInfo":true,"scope.WxFriendInteraction":true})";
const std::string kDenied = R"({"scope.userInfo":true,"scope.WxFriendInteraction":false})";

void OpenFriendRanking(TestGame& game) {
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/RankBtn");
    game.Tap("UI_Leaderboard/BG/FriendsBtn");
}

std::vector<std::string> PodiumNames(TestGame& game) {
    std::vector<std::string> names;
    const nlohmann::json dump = game.Dump();  // kept: a range over a temporary's member dangles
    for (const auto& place : dump["podium"]["places"]) names.push_back(place["name"]);
    return names;
}

std::vector<std::string> LeaderboardTopThree(TestGame& game) {
    std::vector<std::string> names;
    names.reserve(3);
    for (int row = 0; row < 3; ++row)
        names.push_back(game.TextAt("UI_Leaderboard/BG/Rows/Row" + std::to_string(row) + "/Name"));
    return names;
}
}  // namespace

TEST(FriendRanking, OpeningAsksTheHostAndWaits) {
    TestGame game;
    OpenFriendRanking(game);
    EXPECT_EQ(game.chatHost().calls, std::vector<std::string>{"GetSetting"});
    EXPECT_EQ(game.Dump()["podium"]["permission"], "asking");
    EXPECT_FALSE(game.IsActive("UI_Rank/BG/Podium"));
    EXPECT_EQ(game.TextAt("UI_Rank/BG/Waiting"), "正在获取好友信息……");
}

TEST(FriendRanking, TheHostsSettingsDecideBetweenThePodiumAndThePrompt) {
    struct Case {
        const char* name;
        const char* method;
        std::string answer;
        const char* prompt;  // nullptr: the podium shows
        bool offersSettings;
    };
    const Case cases[] = {
        {"granted", "getWxSettingSuccess", kGranted, nullptr, false},
        {"denied", "getWxSettingSuccess", kDenied, "您需要授权使用您的微信朋友信息才能获取到好友排行榜", true},
        {"never asked", "getWxSettingSuccess", R"({"scope.userInfo":true})",
         "您需要授权使用您的微信朋友信息才能获取到好友排行榜", true},
        {"not a map", "getWxSettingSuccess", "granted!", "您需要授权使用您的微信朋友信息才能获取到好友排行榜", true},
        {"a text for true", "getWxSettingSuccess", R"({"scope.WxFriendInteraction":"true"})",
         "您需要授权使用您的微信朋友信息才能获取到好友排行榜", true},
        {"failed", "getWxSettingFail", "getSetting:fail", "拉取权限设置信息失败，请重试", false},
    };
    for (const Case& c : cases) {
        TestGame game;
        OpenFriendRanking(game);
        game.Host(c.method, c.answer);
        game.Advance(0.3);
        if (!c.prompt) {
            EXPECT_FALSE(game.IsOpen("UI_Prompt")) << c.name;
            EXPECT_EQ(PodiumNames(game), LeaderboardTopThree(game)) << c.name;
            EXPECT_EQ(game.Dump()["podium"]["permission"], "granted") << c.name;
            continue;
        }
        EXPECT_TRUE(game.Dump()["podium"]["places"].empty()) << c.name;
        EXPECT_EQ(game.TextAt("UI_Prompt/BG/text_promptContent"), c.prompt) << c.name;
        EXPECT_EQ(game.IsActive("UI_Prompt/BG/CancleBtn"), c.offersSettings) << c.name;
    }
}

TEST(FriendRanking, ThePromptOpensTheHostsSettingsAndAGrantShowsThePodium) {
    TestGame game;
    OpenFriendRanking(game);
    game.Host("getWxSettingSuccess", kDenied);
    game.Tap("UI_Prompt/BG/SureBtn");
    EXPECT_EQ(game.chatHost().calls, (std::vector<std::string>{"GetSetting", "OpenSetting"}));
    game.Host("getWxLimitSetSuccess", kGranted);
    game.Advance(0.3);
    const auto names = PodiumNames(game);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names, LeaderboardTopThree(game));
    EXPECT_EQ(game.TextAt("UI_Rank/BG/Podium/obj_champion/text_nickName"), names[0]);
    EXPECT_EQ(game.Dump()["podium"]["places"][0]["rank"], 1);
    // The host's second answer finds no request and changes nothing.
    game.Host("getWxLimitSetSuccess", kDenied);
    EXPECT_EQ(game.Dump()["podium"]["permission"], "granted");
}

TEST(FriendRanking, ARefusalOrAFailureInTheSettingsPageIsTold) {
    struct Case {
        const char* method;
        std::string answer;
        const char* prompt;
    };
    const Case cases[] = {
        {"getWxLimitSetSuccess", kDenied, "没有获取到微信朋友信息授权，无法获取好友排行榜数据"},
        {"getWxLimitSetFail", "openSetting:fail", "设置权限失败，请重试"},
    };
    for (const Case& c : cases) {
        TestGame game;
        OpenFriendRanking(game);
        game.Host("getWxSettingSuccess", kDenied);
        game.Tap("UI_Prompt/BG/SureBtn");
        game.Host(c.method, c.answer);
        game.Advance(0.3);
        EXPECT_EQ(game.TextAt("UI_Prompt/BG/text_promptContent"), c.prompt) << c.method;
        EXPECT_FALSE(game.IsActive("UI_Prompt/BG/CancleBtn")) << c.method;  // nothing more to confirm
        EXPECT_FALSE(game.IsActive("UI_Rank/BG/Podium")) << c.method;
    }
}

TEST(FriendRanking, TheDesktopsChatHostAsksThePlayer) {
    TestGame::Setup setup;
    setup.desktopHost = true;
    TestGame game(setup);
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
    game.Advance(2);
    game.Tap("UI_Lobby/BG/RankBtn");
    game.Tap("UI_Leaderboard/BG/FriendsBtn");
    game.Advance(0.5);
    game.Tap("UI_Prompt/BG/SureBtn");
    game.Tap("HostSettings/Panel/OkBtn");
    game.Advance(0.3);
    EXPECT_EQ(PodiumNames(game).size(), 3u);
    // Closing goes back to the leaderboard.
    game.Tap("UI_Rank/BG/btn_close");
    EXPECT_FALSE(game.IsOpen("UI_Rank"));
    EXPECT_TRUE(game.IsOpen("UI_Leaderboard"));
}

// The podium is of the board on show when the friends button was tapped, and says which.
TEST(FriendRanking, ThePodiumIsOfTheModeOnShow) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/RankBtn");
    game.Tap("UI_Leaderboard/BG/Tabs/Classic7x7Tab");
    const std::vector<std::string> board = LeaderboardTopThree(game);
    game.Tap("UI_Leaderboard/BG/FriendsBtn");
    game.Host("getWxSettingSuccess", kGranted);
    game.Advance(0.3);
    EXPECT_EQ(game.Dump()["podium"]["mode"], "Classic7x7");
    EXPECT_EQ(PodiumNames(game), board);
    EXPECT_EQ(game.TextAt("UI_Rank/BG/Mode"), "经典模式 7×7");
}

// The host's answer after the player closed the ranking reaches no screen: no prompt comes
// over the game for a question nobody is looking at any more.
TEST(FriendRanking, AnAnswerAfterTheRankingClosedShowsNothing) {
    for (const char* method : {"getWxSettingSuccess", "getWxSettingFail"}) {
        TestGame game;
        OpenFriendRanking(game);
        game.Tap("UI_Rank/BG/btn_close");
        game.Advance(0.5);
        ASSERT_FALSE(game.IsOpen("UI_Rank"));
        game.Host(method, kDenied);
        game.Advance(0.3);
        EXPECT_FALSE(game.IsOpen("UI_Prompt")) << method;
        EXPECT_TRUE(game.IsOpen("UI_Leaderboard")) << method;
    }
}
