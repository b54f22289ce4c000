// A round left at any moment of a turn, by any way out, continues exactly as the player last
// saw it: nothing of the turn is undone, nothing paid twice, no revival handed back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/GameLevel.h"
#include "board/Round.h"
#include "engine/Scene.h"
#include "flow/continue_support.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "platform/CallAndroid.h"

using namespace round_support;
using namespace continue_support;

namespace {

// A line of five made by the move (4, 8) → (4, 0); two more blue balls keep the board busy.
void MakeALine(TestGame& game) {
    SetBoard(
        "R R R R . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        "B . . . R . . . B\n");
    TapCell(game, 4, 8);
    TapCell(game, 4, 0);
}

// The moments of a turn the round is left at; each leaves the round where the player sees it.
void AfterALine(TestGame& game) {
    MakeALine(game);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    ASSERT_GT(game.Dump()["score"].get<int>(), 0);
}

void AfterADrop(TestGame& game) {
    SetBoard(
        "R . . . . . . . .\n"
        ". . . . . . . . B\n");
    SetPreview({1, 2});
    TapCell(game, 0, 0);
    TapCell(game, 3, 3);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    ASSERT_EQ(BallsOnBoard(), 4);
}

// Nine balls cleared at level 1: the line's five gain level 2.
void OnTheLevelUpScreen(TestGame& game) {
    Round::Instance().SetLevelBalls(9);
    MakeALine(game);
    ASSERT_TRUE(WaitFor(game, "State_GameUpgrade", 4));
    ASSERT_TRUE(game.IsOpen("UI_Upgrade"));
    ASSERT_EQ(game.Dump()["level"], 2);
}

void AfterALevelUp(TestGame& game) {
    OnTheLevelUpScreen(game);
    game.Advance(1.5);  // the line's points land and count up before the panel shows
    game.Tap("UI_Upgrade/BG/ContinueBtn");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

void OnTheGameOverScreen(TestGame& game) {
    Round::Instance().SetScore(120);
    SetBoard(LinelessBoard(9, {{8, 8}}));
    TapCell(game, 7, 8);
    TapCell(game, 8, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameOver", 6));
}

void AfterARevival(TestGame& game) {
    OnTheGameOverScreen(game);
    if (::testing::Test::HasFatalFailure()) return;
    game.Tap("UI_GameOver/BG/ReliveBtn");
    game.Host("watchVideoComplete");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 6));
    ASSERT_EQ(game.Dump()["relive"], 2);
}

// The ways out: the game's clean quit (its exit, a closed window, a termination signal all
// end in it), the pause screen's save and exit followed by a kill, and a kill alone.
void Quit(TestGame& game) { game.Restart(); }
void Kill(TestGame& game) { game.Kill(); }
void SaveAndExitThenKill(TestGame& game) {
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    game.Frames(1);
    game.Kill();
}

struct Moment {
    const char* name;
    std::function<void(TestGame&)> reach;
    bool onTheMoveScreen;  // the pause button is there to press
    const char* continuesIn = "State_GameMoveBall";
};
struct WayOut {
    const char* name;
    std::function<void(TestGame&)> leave;
    bool needsTheMoveScreen;
};

}  // namespace

TEST(ContinuedRound, ShowsTheRoundAsLastSeenWhateverTheMomentAndTheWayOut) {
    const Moment moments[] = {
        {"after a line", AfterALine, true},
        {"after a drop", AfterADrop, true},
        {"with the level-up screen open", OnTheLevelUpScreen, false},
        {"after a level-up", AfterALevelUp, true},
        // A lost round is lost still: its game-over screen, not one more move.
        {"with the game-over screen open", OnTheGameOverScreen, false, "State_GameOver"},
        {"after a revival", AfterARevival, true},
    };
    const WayOut ways[] = {
        {"quit", Quit, false},
        {"kill", Kill, false},
        {"save and exit, then kill", SaveAndExitThenKill, true},
    };
    for (const Moment& moment : moments)
        for (const WayOut& way : ways) {
            if (way.needsTheMoveScreen && !moment.onTheMoveScreen) continue;
            SCOPED_TRACE(std::string(moment.name) + ", " + way.name);
            TestGame game;
            StartMode(game, "Classic9x9Btn");
            moment.reach(game);
            if (::testing::Test::HasFatalFailure()) return;
            const nlohmann::json before = game.Dump();

            way.leave(game);
            ContinueSavedRound(game, "Classic9x9Btn", moment.continuesIn);
            ExpectSameRound(before, game.Dump());
            EXPECT_TRUE(RoundInvariantsHold());
        }
}

TEST(ContinuedRound, ALevelRewardIsPaidOnceHoweverOftenTheRoundIsLeft) {
    const WayOut ways[] = {{"quit", Quit, false}, {"kill", Kill, false}};
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        TestGame game;
        StartMode(game, "Classic9x9Btn");
        AfterALevelUp(game);
        if (::testing::Test::HasFatalFailure()) return;
        const nlohmann::json paid = game.Dump();
        for (int round = 0; round < 3; ++round) {
            way.leave(game);
            ContinueSavedRound(game);
            EXPECT_EQ(game.Dump()["gold"], paid["gold"]);
            EXPECT_EQ(game.Dump()["props"], paid["props"]);
        }
    }
}

// Killed on the game-over screen, the round continues there, not on the board with its last
// free cells: the same revival is offered, and taking it plays on as it would have.
TEST(ContinuedRound, ALostRoundContinuesOnItsGameOverScreen) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    OnTheGameOverScreen(game);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(game.IsActive("UI_GameOver/BG/ReliveBtn"));
    game.Kill();
    ContinueSavedRound(game, "Classic9x9Btn", "State_GameOver");
    EXPECT_TRUE(game.IsOpen("UI_GameOver"));
    ASSERT_TRUE(game.IsActive("UI_GameOver/BG/ReliveBtn"));

    game.Tap("UI_GameOver/BG/ReliveBtn");
    game.Host("watchVideoComplete");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 6));
    EXPECT_EQ(game.Dump()["relive"], 2);
    EXPECT_EQ(game.Dump()["score"], 120);
}

TEST(ContinuedRound, AKilledRevivedRoundOffersNoSecondRevival) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    AfterARevival(game);
    if (::testing::Test::HasFatalFailure()) return;
    game.Kill();
    ContinueSavedRound(game);

    SetBoard(LinelessBoard(9, {{8, 8}}));
    TapCell(game, 7, 8);
    TapCell(game, 8, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameOver", 6));
    EXPECT_FALSE(game.IsActive("UI_GameOver/BG/ReliveBtn"));
}

TEST(ContinuedRound, AQuitWhileTheBallWalksKeepsTheWholeTurn) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    MakeALine(game);
    game.Frames(2);  // the ball is on its way; nothing of the turn has happened yet
    ASSERT_EQ(State(game), "State_GameMoveBall");
    game.Restart();
    ContinueSavedRound(game);
    const nlohmann::json dump = game.Dump();
    EXPECT_GT(dump["score"].get<int>(), 0) << "the line the walk made counts";
    EXPECT_EQ(dump["board"]["colour"][0][0], -1) << "and is gone from the board";
}

TEST(ContinuedRound, TheHostsExitMidTurnQuitsWithTheTurnPlayedOut) {
    // The desktop host asks before it quits on exitGame; the player says yes while the ball
    // still walks.
    TestGame::Setup setup;
    setup.desktopHost = true;
    TestGame game(setup);
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
    game.Advance(1.2);
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    MakeALine(game);
    CallAndroid::Instance()->Call_AppQuit();
    game.Tap("UI_QuitConfirm/BG/ConfirmBtn");
    ASSERT_TRUE(game.app().scene().quitRequested());

    game.Restart();
    game.Advance(1.2);  // the host logs the player in again
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    ASSERT_TRUE(game.IsOpen("UI_LoadTips"));
    game.Tap("UI_LoadTips/BG/SaveGame");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    const nlohmann::json dump = game.Dump();
    EXPECT_GT(dump["score"].get<int>(), 0);
    EXPECT_EQ(dump["board"]["colour"][0][0], -1);
}
