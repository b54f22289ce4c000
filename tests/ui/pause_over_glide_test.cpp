// The pause screen stays open while a move-anywhere or undo glide ends and the round moves
// on underneath it; its buttons then act on the round as it stands at the tap.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/GameLevel.h"
#include "board/Round.h"
#include "persist/GameSave.h"
#include "persist/SavedRound.h"
#include "props/prop_support.h"

using namespace prop_support;

namespace {

struct Glide {
    const char* what;
    std::function<void(PropPlay&)> start;  // starts the glide and leaves it running
    int endX, endY;                        // where the red ball stands once it has ended
    int leftX, leftY;                      // the cell it left
};

const Glide kGlides[] = {
    {"move-anywhere",
     [](PropPlay& p) {
         p.TapProp("MoveProp");
         TapCell(p.game, 0, 0);
         TapCell(p.game, 6, 2);
     },
     6, 2, 0, 0},
    {"undo",
     [](PropPlay& p) {
         p.Move(0, 0, 3, 3);
         p.TapProp("RepealProp");
     },
     0, 0, 3, 3},
};

constexpr int kRed = 3;

// A round with a red ball in the corner, paused while one of the glides runs; the glide
// ends and the round is the player's again, the pause screen still open over it.
void PauseOverGlide(PropPlay& play, const Glide& glide) {
    play.Start();
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    SetPreview({1, 2});
    glide.start(play);
    ASSERT_TRUE(BallManager::Instance()->IsAnimating()) << "the glide is over before the pause";
    play.game.Tap("UI_Game/BG/PauseBtn");
    play.Settle();
    ASSERT_TRUE(play.game.IsOpen("UI_Pause"));
}

std::optional<int> SavedColour(int x, int y) {
    const std::optional<RoundBoard> board = SavedRound::ReadBoard(9);
    if (!board) return std::nullopt;
    const auto& cell = (*board)[static_cast<size_t>(y * 9 + x)];
    return cell ? std::optional<int>(cell->colour) : std::optional<int>(-1);
}

}  // namespace

TEST(PauseOverGlide, SaveAndExitSavesTheEndedGlideAndGoesToTheLobby) {
    for (const Glide& glide : kGlides) {
        SCOPED_TRACE(glide.what);
        PropPlay play;
        PauseOverGlide(play, glide);
        play.game.Tap("UI_Pause/BG/SaveBtn");
        play.game.Frames(1);
        const auto dump = play.game.Dump();
        EXPECT_EQ(dump["screens"], nlohmann::json::array({"UI_Lobby"}));
        EXPECT_EQ(dump["app_state"], "State_Lobby");
        EXPECT_EQ(SavedColour(glide.endX, glide.endY), kRed);
        EXPECT_EQ(SavedColour(glide.leftX, glide.leftY), -1);
    }
}

TEST(PauseOverGlide, RestartStartsAFreshRound) {
    for (const Glide& glide : kGlides) {
        SCOPED_TRACE(glide.what);
        PropPlay play;
        PauseOverGlide(play, glide);
        Round::Instance().SetScore(40);
        play.game.Tap("UI_Pause/BG/RestartBtn");
        play.game.Tap("UI_Pause/BG/RestartHintBg/btn_make_sure");
        play.game.Frames(1);
        // While the fresh round's first drop lands there is nothing to pause yet.
        play.game.Tap("UI_Game/BG/PauseBtn");
        EXPECT_FALSE(play.game.IsOpen("UI_Pause"));
        EXPECT_TRUE(WaitFor(play.game, "State_GameMoveBall"));
        const auto dump = play.game.Dump();
        EXPECT_EQ(dump["screens"], nlohmann::json::array({"UI_Game"}));
        EXPECT_EQ(Round::Instance().State().score, 0);
        EXPECT_EQ(play.game.TextAt("UI_Game/BG/Score"), "0");
        EXPECT_EQ(BallsOnBoard(), 2) << "only the fresh round's first drop";
    }
}

// A move-anywhere that completes a line with the level's last ball ends in the level-up
// screen, under the open pause screen; either way out of the round takes it along.
TEST(PauseOverGlide, TheLevelUpScreenGoesWithTheRound) {
    struct Case {
        const char* what;
        std::vector<const char*> taps;
        nlohmann::json screens;  // open once the tap has been answered
        const char* appState;
    };
    const Case cases[] = {
        {"save and exit", {"UI_Pause/BG/SaveBtn"}, nlohmann::json::array({"UI_Lobby"}), "State_Lobby"},
        {"restart",
         {"UI_Pause/BG/RestartBtn", "UI_Pause/BG/RestartHintBg/btn_make_sure"},
         nlohmann::json::array({"UI_Game"}),
         "State_Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropPlay play;
        play.Start();
        SetBoard(R"(R R R R . . . . .
                    . . . . . . . . .
                    . . . . . . . . .
                    . . . . . . . . .
                    . . . . . . . . R
                    . . . . . . . . B)");
        Round::Instance().SetLevelBalls(GameLevel::Instance().GetUpgradeBallCount() - 1);
        play.TapProp("MoveProp");
        TapCell(play.game, 8, 4);
        TapCell(play.game, 4, 0);
        play.game.Tap("UI_Game/BG/PauseBtn");
        ASSERT_TRUE(WaitFor(play.game, "State_GameUpgrade"));
        ASSERT_TRUE(play.game.IsOpen("UI_Upgrade"));
        for (const char* tap : c.taps) play.game.Tap(tap);
        ASSERT_TRUE(c.appState == std::string("State_Lobby") || WaitFor(play.game, "State_GameMoveBall"));
        play.game.Frames(1);
        const auto dump = play.game.Dump();
        EXPECT_EQ(dump["screens"], c.screens);
        EXPECT_EQ(dump["app_state"], c.appState);
    }
}
