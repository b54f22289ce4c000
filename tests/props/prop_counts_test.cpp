// The counted props' inventory: earned in play and at level-up, shown on the bar, kept with
// the saved round, and hidden in the special mode.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Round.h"
#include "engine/Node.h"
#include "props/prop_support.h"
#include "ui/UIManager.h"
#include "ui/UI_Upgrade.h"

using namespace prop_support;

namespace {
int Total() {
    const std::vector<int> counts = Bar().GetTempPropCount();
    return std::accumulate(counts.begin(), counts.end(), 0);
}
std::string Badge(TestGame& game, const char* button) {
    return game.TextAt(std::string("UI_Game/BG/Prop/") + button + "/Badge/Count");
}
}  // namespace

TEST_F(PropRound, CountsShowOnTheBarAndAShortListKeepsTheRest) {
    Bar().SetTempPropCount({1, 2, 3});
    EXPECT_EQ(Badge(game, "FrostProp"), "1");
    EXPECT_EQ(Badge(game, "ChangeProp"), "2");
    EXPECT_EQ(Badge(game, "PalletProp"), "3");
    Bar().SetTempPropCount({5, 6});
    EXPECT_EQ(Bar().GetTempPropCount(), (std::vector<int>{5, 6, 3}));
    Bar().SetTempPropCount({});
    EXPECT_EQ(Bar().GetTempPropCount(), (std::vector<int>{5, 6, 3}));
    Bar().AddedTemporary(3);
    EXPECT_EQ(Total(), 17);
    EXPECT_EQ(Badge(game, "PalletProp"), std::to_string(Bar().GetTempPropCount()[2]));
}

TEST_F(PropRound, ARemovalOfMoreThanEightBallsEarnsOneProp) {
    SetBoard(R"(R R R R . R R R R
                . . . . . . . . .
                . . . . R . . . .
                . . . . . . . . B)");
    Bar().SetTempPropCount({0, 0, 0});
    Move(4, 2, 4, 0);
    EXPECT_EQ(BallsOnBoard(), 1);
    EXPECT_EQ(Total(), 1);
}

TEST_F(PropRound, TheLevelUpHandsItsPropsToTheBar) {
    Bar().SetTempPropCount({1, 1, 1});
    Round::Instance().SetLevel(9);
    auto* screen = dynamic_cast<UI_Upgrade*>(UIManager::Instance()->GetUI("UI_Upgrade", true));
    ASSERT_NE(screen, nullptr);
    const std::array<int, 3> rewards = screen->propCount;
    game.Tap("UI_Upgrade/BG/ContinueBtn");
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Bar().GetTempPropCount()[i], 1 + rewards[i]) << "prop " << i;
    EXPECT_EQ(Total(), 3 + 3) << "level 9 hands out three props";
}

TEST_F(PropRound, CountsAreSavedWithTheRoundAndComeBackWithIt) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    Bar().SetTempPropCount({2, 1, 3});
    TapProp("FrostProp");
    Move(0, 0, 3, 3);  // the move's end saves the round

    game.Restart();
    game.ReportLogin();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    ASSERT_TRUE(game.IsOpen("UI_LoadTips"));
    game.Tap("UI_LoadTips/BG/SaveGame");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(game.Dump()["props"], nlohmann::json::array({1, 1, 3}));
    EXPECT_EQ(Badge(game, "FrostProp"), "1");
}

TEST_F(PropRound, TheSpecialModeOffersOnlyTheGoldProps) {
    engine::Node* bar = Bar().node();
    const char* counted[] = {"FrostProp", "ChangeProp", "PalletProp"};
    const char* gold[] = {"BallProp", "MoveProp", "RepealProp"};
    GameDefine::model = GameModel::Special;
    bar->SetActive(false);
    bar->SetActive(true);
    for (const char* button : counted) EXPECT_FALSE(bar->FindChild(button)->activeSelf()) << button;
    for (const char* button : gold) EXPECT_TRUE(bar->FindChild(button)->activeSelf()) << button;
    GameDefine::model = GameModel::Classic9x9;
    bar->SetActive(false);
    bar->SetActive(true);
    for (const char* button : counted) EXPECT_TRUE(bar->FindChild(button)->activeSelf()) << button;
}
