// Freeze, swap and palette through the whole game: each uses one of its counts when it acts,
// and none is offered without a count.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "balls/PropHooks.h"
#include "board/GameDefine.h"
#include "board/Round.h"
#include "engine/Node.h"
#include "persist/GameSave.h"
#include "props/prop_support.h"
#include "ui/UIManager.h"

using namespace prop_support;

namespace {
std::vector<int> Counts() { return Bar().GetTempPropCount(); }
}  // namespace

TEST_F(PropRound, EveryPropRefusesWithItsHintWhenItCannotBePaid) {
    struct Case {
        const char* button;
        int gold;
        const char* hint;
    };
    const Case cases[] = {
        {"BallProp", 4, "金币不足5个"},     {"MoveProp", 4, "金币不足5个"},     {"RepealProp", 4, "金币不足5个"},
        {"ChangeProp", 20, "道具数量不足"}, {"PalletProp", 20, "道具数量不足"}, {"FrostProp", 20, "道具数量不足"},
    };
    SetBoard(R"(R . . . . . . . . )");
    Bar().SetTempPropCount({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SetGold(c.gold);
        TapProp(c.button);
        EXPECT_EQ(PropText(), c.hint);
        EXPECT_FALSE(PropHooks::ArmedProps().any());
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(game.Dump()["freeze"], 0);
        // Unarmed, a tap on the ball only selects it.
        TapCell(game, 0, 0);
        EXPECT_EQ(GridManager::Instance()->selection().ball(), BallAt(0, 0));
        TapCell(game, 0, 0);
    }
}

TEST_F(PropRound, FreezeSkipsTheNextDropAndSeveralUsesAddUp) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    Bar().SetTempPropCount({2, 0, 0});
    TapProp("FrostProp");
    EXPECT_EQ(PropText(), "使用冻结道具");
    TapProp("FrostProp");
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(game.Dump()["freeze"], 2);
    EXPECT_TRUE(game.IsActive("UI_Game/BG/lock_state/spr_lock"));
    EXPECT_EQ(game.TextAt("UI_Game/BG/lock_state/locked_time"), "2");

    Move(0, 0, 3, 3);
    EXPECT_EQ(BallsOnBoard(), 2);
    Move(3, 3, 4, 4);
    EXPECT_EQ(BallsOnBoard(), 2);
    Move(4, 4, 5, 5);
    EXPECT_EQ(BallsOnBoard(), 4) << "both frozen drops are spent; this one lands";
}

TEST_F(PropRound, SwapExchangesTwoBallsAndFindsTheLinesAtBothCells) {
    SetBoard(R"(R R R R B . . . .
                B B B B R . . . .
                . . . . . . . . .
                . . . . . . . . G)");
    Bar().SetTempPropCount({0, 1, 0});
    TapProp("ChangeProp");
    EXPECT_EQ(PropText(), "交换两个球的位置");
    TapCell(game, 4, 0);
    TapCell(game, 4, 1);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0})) << "the count goes when the swap is done";
    Settle();
    EXPECT_EQ(BallsOnBoard(), 1) << "both lines went, and no drop followed";
    EXPECT_EQ(ColourAt(game, 8, 3), 2);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_GT(Round::Instance().State().score, 0);
}

// The player gets the board back only once the line at the second cell has gone and scored:
// the round saved as they get it is the one they see.
TEST_F(PropRound, ASwapWhoseLineIsAtTheSecondCellHandsTheBoardBackAfterItGoes) {
    SetBoard(R"(G G . . B . . . .
                B B B B R . . . .)");
    Bar().SetTempPropCount({0, 1, 0});
    TapProp("ChangeProp");
    TapCell(game, 4, 0);
    TapCell(game, 4, 1);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    for (int x = 0; x < 5; ++x) EXPECT_EQ(ColourAt(game, x, 1), -1) << "the blue line at " << x;
    EXPECT_EQ(ColourAt(game, 4, 0), 3);
    EXPECT_EQ(Round::Instance().State().score, 12);
    EXPECT_EQ(GameSave::Instance().SaveScore(), 12) << "the round saved as the board came back";
    EXPECT_TRUE(RoundInvariantsHold());
}

TEST_F(PropRound, ASwapWithoutALineLeavesBothBallsExchangedAndNoDrop) {
    SetBoard(R"(R . . . . . . . B)");
    Bar().SetTempPropCount({0, 2, 0});
    TapProp("ChangeProp");
    TapCell(game, 0, 0);
    TapCell(game, 8, 0);
    Settle();
    EXPECT_EQ(ColourAt(game, 0, 0), 1);
    EXPECT_EQ(ColourAt(game, 8, 0), 3);
    EXPECT_EQ(BallsOnBoard(), 2);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0}));

    // Armed, a ball and then a free cell make an ordinary move that keeps the count.
    TapProp("ChangeProp");
    Move(0, 0, 0, 4);
    EXPECT_EQ(ColourAt(game, 0, 4), 1);
    EXPECT_EQ(BallsOnBoard(), 4) << "an ordinary move, so the drop follows";
    EXPECT_FALSE(Bar().isChangeProp);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0}));
}

class Palette : public PropRound {
protected:
    void SetUp() override {
        PropRound::SetUp();
        SetBoard(R"(R R R R B . . . .
                    . . . . . . . . .
                    . . . . . . . . G)");
        Bar().SetTempPropCount({0, 0, 1});
    }
    void Open(int x, int y) {
        TapProp("PalletProp");
        EXPECT_EQ(PropText(), "使用调色板道具");
        TapCell(game, x, y);
        ASSERT_TRUE(game.IsOpen("UI_PalettePanel"));
    }
    bool Offered(int colour) { return game.IsActive("UI_PalettePanel/BG/BallGrid/Color_" + std::to_string(colour)); }
};

// However many colours a mode plays, the chooser shares them out into rows that differ by one
// ball at most, each row centred under the title: never a lone ball at the start of a row.
TEST_F(Palette, TheColoursOnOfferStandInEvenRowsForAnyCount) {
    struct Case {
        int colours;  // the mode's, the blue ball's own among them
        std::vector<int> rows;
    };
    const Case cases[] = {{3, {2}}, {4, {3}}, {5, {4}}, {6, {3, 2}}, {7, {3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours");
        GameDefine::obstacleTypeCount = c.colours;
        if (&c == &cases[0]) {
            Open(4, 0);
        } else {
            TapCell(game, 4, 0);  // closing left the palette armed
            ASSERT_TRUE(game.IsOpen("UI_PalettePanel"));
        }
        engine::Node* grid = UIManager::Instance()->OpenScreen("UI_PalettePanel")->Find("BG/BallGrid");
        std::map<float, std::vector<float>, std::greater<>> rows;  // height → the balls' places
        for (size_t i = 0; i < grid->childCount(); ++i)
            if (const engine::Node* ball = grid->child(i); ball->activeSelf())
                rows[ball->localPosition().y].push_back(ball->localPosition().x);
        std::vector<int> sizes;
        for (const auto& [y, xs] : rows) {
            sizes.push_back(static_cast<int>(xs.size()));
            const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
            EXPECT_NEAR(*left + *right, 0, 0.5f) << "the row at " << y << " stands off the middle";
        }
        EXPECT_EQ(sizes, c.rows);
        game.Tap("UI_PalettePanel/BG/CloseBtn");
    }
}

TEST_F(Palette, RecolouringABallFindsTheLineItCompletes) {
    Open(4, 0);
    // Classic 9x9 at level 1 plays four colours; the ball is blue.
    EXPECT_EQ(GameDefine::obstacleTypeCount, 4);
    for (int colour = 0; colour < 7; ++colour)
        EXPECT_EQ(Offered(colour), colour == 0 || colour == 2 || colour == 3) << "colour " << colour;
    game.Tap("UI_PalettePanel/BG/BallGrid/Color_3");
    game.Tap("UI_PalettePanel/BG/SureBtn");
    EXPECT_FALSE(game.IsOpen("UI_PalettePanel"));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    // The line waits a moment before it goes; a move tapped meanwhile is not taken.
    TapCell(game, 8, 2);
    TapCell(game, 8, 6);
    Settle();
    EXPECT_EQ(BallAt(8, 6), nullptr);
    EXPECT_EQ(BallsOnBoard(), 1) << "the red line went, and no drop followed";
    EXPECT_EQ(ColourAt(game, 8, 2), 2);
    EXPECT_FALSE(Bar().isPaletteProp);
}

TEST_F(Palette, TheColourAConfirmGivesIsMarkedTheKeptOneFromTheStart) {
    auto markedOn = [this](int colour) {
        return game.IsActive("UI_PalettePanel/BG/BallGrid/Color_" + std::to_string(colour) + "/Chosen");
    };
    Open(4, 0);  // blue: yellow, the first colour, is on offer and chosen until another is
    EXPECT_TRUE(markedOn(0));
    game.Tap("UI_PalettePanel/BG/BallGrid/Color_3");
    EXPECT_TRUE(markedOn(3));
    EXPECT_FALSE(markedOn(0)) << "one mark at a time";
    auto* button = UIManager::Instance()->OpenScreen("UI_PalettePanel")->Find("BG/BallGrid/Color_3");
    game.Advance(0.2);
    EXPECT_GE(button->localScale().x, 1.0f) << "the chosen ball never shrinks";
    game.Tap("UI_PalettePanel/BG/CloseBtn");
    TapCell(game, 8, 2);  // green: the kept red is on offer, and marked
    ASSERT_TRUE(game.IsOpen("UI_PalettePanel"));
    EXPECT_TRUE(markedOn(3));
    game.Tap("UI_PalettePanel/BG/CloseBtn");
    TapCell(game, 0, 0);  // red: its own colour is no choice, so nothing is marked
    ASSERT_TRUE(game.IsOpen("UI_PalettePanel"));
    for (int colour = 0; colour < 4; ++colour) EXPECT_FALSE(markedOn(colour)) << colour;
}

TEST_F(Palette, ConfirmingWithoutAChoiceUsesTheLastColour) {
    Open(8, 2);  // green: yellow, the first colour, is on offer
    game.Tap("UI_PalettePanel/BG/SureBtn");
    Settle();
    EXPECT_EQ(ColourAt(game, 8, 2), 0);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(BallsOnBoard(), 6);
}

TEST_F(Palette, AColourTheChooserDoesNotOfferIsNeverGiven) {
    Bar().SetTempPropCount({0, 0, 2});
    Open(8, 2);
    game.Tap("UI_PalettePanel/BG/BallGrid/Color_0");
    game.Tap("UI_PalettePanel/BG/SureBtn");
    Settle();
    ASSERT_EQ(ColourAt(game, 8, 2), 0);
    // The last colour is now the ball's own: confirming it would spend a count for nothing.
    TapProp("PalletProp");
    TapCell(game, 8, 2);
    game.Tap("UI_PalettePanel/BG/SureBtn");
    EXPECT_TRUE(game.IsOpen("UI_PalettePanel"));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(ColourAt(game, 8, 2), 0);
}

TEST_F(Palette, ABallHandedOutAgainWhileTheChooserIsOpenIsNotRecoloured) {
    Open(4, 0);
    HandOutAgain(4, 0);
    game.Tap("UI_PalettePanel/BG/BallGrid/Color_3");
    game.Tap("UI_PalettePanel/BG/SureBtn");
    EXPECT_FALSE(game.IsOpen("UI_PalettePanel"));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 1})) << "nothing spent";
    EXPECT_EQ(ColourAt(game, 4, 0), 1) << "the ball now on the cell keeps its colour";
    EXPECT_EQ(State(game), "State_GameMoveBall");
}

TEST_F(Palette, ClosingTheChooserUsesNothingAndKeepsThePaletteArmed) {
    Open(4, 0);
    game.Tap("UI_PalettePanel/BG/CloseBtn");
    EXPECT_FALSE(game.IsOpen("UI_PalettePanel"));
    EXPECT_TRUE(Bar().isPaletteProp);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(ColourAt(game, 4, 0), 1);
    // Still armed: the next ball tapped opens the chooser again.
    TapCell(game, 8, 2);
    EXPECT_TRUE(game.IsOpen("UI_PalettePanel"));
    EXPECT_FALSE(Offered(2)) << "the chooser now shows the green ball's choices";
    EXPECT_TRUE(Offered(1));
}
