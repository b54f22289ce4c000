// The shop played from the lobby and over a round: gold packs under the spending limits with
// the messages a player reads, skins bought, previewed and worn, and what a killed process keeps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GridManager.h"
#include "engine/Clock.h"
#include "engine/Widgets.h"
#include "flow/continue_support.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "support/TestGame.h"
#include "ui/UIManager.h"
#include "ui/UI_Shop.h"

using namespace round_support;

namespace {
const std::string kShop = "UI_Shop/BG/";
const std::string kMessage = "UI_Shop/BG/CZTiShiUI";

std::string Pack(int n) { return kShop + "Recharge/Pack_" + std::to_string(n) + "/Price"; }
std::string SkinButton(int skin) { return kShop + "Skins/Skin_" + std::to_string(skin) + "/Price"; }

const char* const kUnderEight =
    "您无法进行充值，当前操作将被取消。\n\n根据国家相关法规规定，8周岁以下（不含8周岁）不允许充值消费。";
const char* const kLimits8To16 =
    "根据国家相关法规规定，8周岁至16周岁（含8周岁，不含16周岁）游戏充值单次不超过50元，每月累计不超过200元。"
    "请合理安排，适度消费。";
const char* const kLimits16To18 =
    "根据国家相关法规规定，16周岁至18周岁（含16周岁，不含18周岁）游戏充值单次不超过100元，每月累计不超过400元。"
    "请合理安排，适度消费。";
std::string OverPurchase(int limit, const char* rule) {
    return "本次单笔消费超过" + std::to_string(limit) + "元，当前操作将超出单次充值限额。\n\n" + rule;
}
std::string OverMonth(int spent, const char* rule) {
    return "本月已累计消费" + std::to_string(spent) + "元，当前操作将超出本月累计消费充值限额。\n\n" + rule;
}

// The sprites of every ball on the board and in the preview strip.
std::vector<std::string> BallSprites() {
    std::vector<std::string> sprites;
    if (auto* board = GridManager::Instance())
        for (Grid* cell : board->OccupyGridList())
            if (Ball* ball = board->BallByGrid().Get(cell); ball && ball->image())
                sprites.push_back(ball->image()->sprite());
    if (auto* balls = BallManager::Instance())
        for (Ball* waiting : balls->randomBallList)
            if (waiting->image()) sprites.push_back(waiting->image()->sprite());
    return sprites;
}

::testing::AssertionResult AllWear(int skin) {
    const std::vector<std::string> sprites = BallSprites();
    if (sprites.empty()) return ::testing::AssertionFailure() << "no balls";
    const std::string prefix = "Sprites/BallImg/PiFu" + std::to_string(skin) + "_";
    for (const std::string& sprite : sprites)
        if (sprite.rfind(prefix, 0) != 0) return ::testing::AssertionFailure() << sprite << " is not of skin " << skin;
    return ::testing::AssertionSuccess();
}

class ShopFlowTest : public ::testing::Test {
protected:
    void SetUp() override { game.AcceptAgreementAndLogIn(); }
    void OpenShop() {
        game.Tap("UI_Lobby/BG/SkinShopBtn");
        ASSERT_TRUE(game.IsOpen("UI_Shop"));
    }
    void SetAge(int age) { game.Host("setMyAge", std::to_string(age)); }
    // Taps a pack; answers the message it shows.
    std::string Buy(int pack) {
        game.Tap(Pack(pack));
        EXPECT_TRUE(game.IsActive(kMessage));
        const std::string message = game.TextAt(kMessage + "/BG/ContextText");
        EXPECT_EQ(game.Dump()["shop"]["message"], message);
        game.Advance(1.1);  // the message goes after a second
        EXPECT_FALSE(game.IsActive(kMessage));
        return message;
    }
    int Gold() { return GameSave::Instance().Gold(); }
    int Spent() { return game.Dump()["shop"]["spent"].get<int>(); }
    TestGame game;
};
}  // namespace

TEST_F(ShopFlowTest, ThePacksAndSkinsOfTheLayoutAreShown) {
    OpenShop();
    const nlohmann::json shop = game.Dump()["shop"];
    ASSERT_EQ(shop["packs"].size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const nlohmann::json& pack = shop["packs"][static_cast<size_t>(n - 1)];
        EXPECT_EQ(game.TextAt(kShop + "Recharge/Pack_" + std::to_string(n) + "/Reward"),
                  std::to_string(pack["gold"].get<int>()) + "金币");
        EXPECT_EQ(game.TextAt(Pack(n) + "/Price"), "￥" + std::to_string(pack["price"].get<int>()));
    }
    EXPECT_EQ(shop["skin_prices"], (nlohmann::json{0, 300, 500, 0}));
    EXPECT_EQ(game.TextAt(SkinButton(0) + "/Text"), "已使用");
    EXPECT_FALSE(game.IsReachable(SkinButton(0)));
    EXPECT_EQ(game.TextAt(SkinButton(1) + "/Text"), "300金币");
    EXPECT_EQ(game.TextAt(SkinButton(3) + "/Text"), "免费");
    EXPECT_EQ(game.Dump()["skins"], (nlohmann::json{{"owned", {0}}, {"worn", 0}}));

    game.Tap("UI_Shop/CloseBtn");
    EXPECT_FALSE(game.IsOpen("UI_Shop"));
    EXPECT_TRUE(game.IsActive("UI_Lobby/BG/Classic9x9Btn"));
    EXPECT_EQ(game.Dump()["shop"], nullptr);
}

// Each size of gold pack has a picture of its own: two packs share one only when they hold the
// same gold.
TEST_F(ShopFlowTest, EveryPackSizeShowsItsOwnPicture) {
    OpenShop();
    const nlohmann::json packs = game.Dump()["shop"]["packs"];
    std::map<std::string, int> goldBySprite;
    for (size_t n = 1; n <= packs.size(); ++n) {
        const std::string sprite = game.SpriteAt(kShop + "Recharge/Pack_" + std::to_string(n) + "/Coin");
        const int gold = packs[n - 1]["gold"];
        SCOPED_TRACE(sprite);
        EXPECT_FALSE(sprite.empty());
        const auto [seen, fresh] = goldBySprite.emplace(sprite, gold);
        EXPECT_TRUE(fresh || seen->second == gold) << "packs of " << seen->second << " and " << gold << " gold";
    }
}

TEST_F(ShopFlowTest, PacksUnderTheLimitsOfEachAge) {
    // Packs: 1 = 60 gold for 6 yuan, 2 = 330 for 30, 3 = 800 for 68, 4 = 1600 for 128.
    OpenShop();
    const int start = Gold();
    SetAge(7);
    for (int pack = 1; pack <= 4; ++pack) EXPECT_EQ(Buy(pack), kUnderEight);
    EXPECT_EQ(Gold(), start);
    EXPECT_EQ(Spent(), 0);

    SetAge(15);
    EXPECT_EQ(Buy(3), OverPurchase(50, kLimits8To16));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Buy(2), "充值成功!");
    EXPECT_EQ(Spent(), 180);
    EXPECT_EQ(Buy(1), "充值成功!");
    EXPECT_EQ(Buy(1), "充值成功!");
    EXPECT_EQ(Buy(1), "充值成功!");  // 198
    EXPECT_EQ(Buy(1), OverMonth(198, kLimits8To16));
    EXPECT_EQ(Spent(), 198);
    EXPECT_EQ(Gold(), start + 6 * 330 + 3 * 60);
    EXPECT_EQ(game.TextAt("UI_Shop/BG/Gold/GoldValueText"), std::to_string(Gold()));

    // At 16 the larger limits apply to the same period's total.
    SetAge(16);
    EXPECT_EQ(Buy(4), OverPurchase(100, kLimits16To18));
    EXPECT_EQ(Buy(3), "充值成功!");  // 266
    EXPECT_EQ(Buy(3), "充值成功!");  // 334
    EXPECT_EQ(Buy(3), OverMonth(334, kLimits16To18));

    // 31 days on, a new period measures against an empty total.
    engine::Clock::AdvanceHours(31 * 24);
    EXPECT_EQ(Buy(3), "充值成功!");
    EXPECT_EQ(Spent(), 68);

    SetAge(18);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Buy(4), "充值成功!");
    EXPECT_EQ(Spent(), 68 + 5 * 128);
    game.Tap("UI_Shop/CloseBtn");
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/Gold/GoldValueText"), std::to_string(Gold()));
}

TEST_F(ShopFlowTest, AConfirmedPurchaseSurvivesAKill) {
    OpenShop();
    const int start = Gold();
    game.Tap(Pack(2));
    game.Kill();
    game.ReportLogin();
    EXPECT_EQ(Gold(), start + 330);
    OpenShop();
    EXPECT_EQ(Spent(), 30);

    game.Tap(SkinButton(1));  // bought, not worn
    EXPECT_EQ(game.TextAt(SkinButton(1) + "/Text"), "使用");
    game.Kill();
    game.ReportLogin();
    EXPECT_EQ(Gold(), start + 30);
    EXPECT_EQ(game.Dump()["skins"], (nlohmann::json{{"owned", {0, 1}}, {"worn", 0}}));
}

// An earlier build kept a guest's total under "consumeNum" alone: the shop reads it, and a
// kill right after finds it under the guest's name, where it holds a minor back.
TEST_F(ShopFlowTest, AnEarlierBuildsGuestTotalIsKeptUnderTheGuestsName) {
    PreferenceStore::SetInt("consumeNum", 180);
    PreferenceStore::SetString("recordTimeStampKey", engine::Clock::Now().ToText());
    PreferenceStore::Save();
    OpenShop();
    EXPECT_EQ(Spent(), 180);
    game.Kill();
    EXPECT_FALSE(PreferenceStore::HasKey("consumeNum"));
    EXPECT_EQ(PreferenceStore::GetInt("游客10001consumeNum"), 180);

    game.ReportLogin("15");
    OpenShop();
    EXPECT_EQ(Buy(2), OverMonth(180, kLimits8To16));
    EXPECT_EQ(Buy(1), "充值成功!");
    EXPECT_EQ(PreferenceStore::GetInt("游客10001consumeNum"), 186);
}

TEST_F(ShopFlowTest, SkinsAreBoughtPreviewedAndWorn) {
    OpenShop();
    game.Tap(SkinButton(2));  // 500 gold, 10 owned
    EXPECT_EQ(game.TextAt(kMessage + "/BG/ContextText"), "您的金币不足，\n请充值后重试！");
    EXPECT_EQ(game.Dump()["skins"]["owned"], (nlohmann::json{0}));

    game.Tap(kShop + "Skins/Skin_3/Preview");
    EXPECT_TRUE(game.IsActive("UI_Shop/PreviewPanel/Skin_3"));
    EXPECT_FALSE(game.IsActive("UI_Shop/PreviewPanel/Skin_2"));
    EXPECT_EQ(game.SpriteAt("UI_Shop/PreviewPanel/Skin_3/Card/Board/Ball_5"), "Sprites/BallImg/PiFu3_5");
    game.Tap("UI_Shop/PreviewPanel/Skin_3/Button");
    EXPECT_FALSE(game.IsActive("UI_Shop/PreviewPanel"));

    game.Tap(SkinButton(3));  // free: owned at once
    game.Tap(SkinButton(3));  // worn
    EXPECT_EQ(game.TextAt(SkinButton(3) + "/Text"), "已使用");
    EXPECT_EQ(game.TextAt(SkinButton(0) + "/Text"), "使用");
    EXPECT_EQ(game.Dump()["skins"], (nlohmann::json{{"owned", {0, 3}}, {"worn", 3}}));
}

// A round saved in the lobby continues in the skin bought and put on meanwhile, after a kill.
TEST(ShopAndRound, ASkinWornDuringASavedRoundSurvivesAKillAndTheRoundContinuesInIt) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    SetBoard(
        "R . . . . . . . .\n"
        ". . . . . . . . B\n");
    SetPreview({1, 2});
    TapCell(game, 0, 0);
    TapCell(game, 3, 3);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    ASSERT_TRUE(AllWear(0));
    const nlohmann::json before = game.Dump();
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    game.Frames(1);
    ASSERT_TRUE(game.IsOpen("UI_Lobby"));

    game.Tap("UI_Lobby/BG/SkinShopBtn");
    game.Tap(Pack(3));
    game.Tap(SkinButton(2));
    game.Tap(SkinButton(2));
    ASSERT_EQ(game.Dump()["skins"]["worn"], 2);
    const int gold = GameSave::Instance().Gold();
    game.Kill();

    continue_support::ContinueSavedRound(game);
    EXPECT_EQ(game.Dump()["skins"], (nlohmann::json{{"owned", {0, 2}}, {"worn", 2}}));
    EXPECT_EQ(GameSave::Instance().Gold(), gold);
    for (const char* field : {"board", "preview", "score"}) EXPECT_EQ(game.Dump()[field], before[field]) << field;
    EXPECT_TRUE(AllWear(2));
    EXPECT_TRUE(RoundInvariantsHold());
}

// The shop opened over a running round redraws the board and the preview in the skin put on.
TEST(ShopAndRound, WearingASkinOverARoundRedrawsItsBalls) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    ASSERT_TRUE(AllWear(0));
    auto* shop = dynamic_cast<UI_Shop*>(UIManager::Instance()->GetUI("UI_Shop", true));
    ASSERT_NE(shop, nullptr);
    shop->isGameUI = true;
    game.Tap(SkinButton(3));
    EXPECT_TRUE(AllWear(0));  // bought, not yet worn
    game.Tap(SkinButton(3));
    EXPECT_TRUE(AllWear(3));
    game.Tap("UI_Shop/CloseBtn");
    EXPECT_FALSE(game.IsOpen("UI_Shop"));

    // The round goes on in the new skin, new balls included.
    SetBoard("R . . . . . . . .\n");
    SetPreview({1, 2, 4});
    TapCell(game, 0, 0);
    TapCell(game, 5, 5);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_TRUE(AllWear(3));
}
