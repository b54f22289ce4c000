// The round as one value: what the saved round keeps of it comes back whole after the game is
// killed, in every mode, and what the save does not keep (the combo) starts again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "balls/BallManager.h"
#include "balls/RoundSaving.h"
#include "balls/RoundValue.h"
#include "board/GameLevel.h"
#include "board/Round.h"
#include "flow/continue_support.h"
#include "flow/special_support.h"
#include "props/PropManager.h"

using namespace special_support;

namespace {

// A classic board in the middle of a round: a level reached, balls cleared in it, drops
// frozen and props earned, the preview as large as the level's drop.
void MidRound() {
    SetBoard(
        "R B . . . . .\n"
        ". G G . . . .\n"
        ". . . . . Y .\n"
        ". . . . . . .\n"
        ". . . . . . R\n");
    Round& round = Round::Instance();
    round.SetScore(345);
    round.SetLevel(3);
    round.SetLevelBalls(5);
    round.SetFreezeSteps(1);
    PropManager::Instance()->SetTempPropCount({2, 0, 1});
    BallManager::Instance()->MatchPreviewToDrop();
}

// A special board with kinds of every sort, its steps, a live special ball in the preview
// and a drop still frozen.
void MidSpecialRound() {
    Round::Instance().SetSpecialSteps(30, 27);
    SetSpecialBoard(
        "R+ B$ G! Y* W- O| P# Rf Bx\n"
        "Gj Yi W~ Os .  .  .  .  . \n"
        "Ra Bd Gw YI WA OD PW .  B \n");
    // One preview ball waits as a wildcard.
    BallManager::Instance()->randomBallList[1]->SetSpecialBallType(SpecialBallType::Colours);
    SpecialBall::Instance().SetLiveCount(SpecialBallType::Colours,
                                         SpecialBall::Instance().LiveCount(SpecialBallType::Colours) + 1);
    Round::Instance().SetScore(88);
    Round::Instance().SetFreezeSteps(2);
}

struct Mode {
    const char* button;
    GameModel mode;
    std::function<void()> arrange;
};

}  // namespace

TEST(RoundValue, ASavedRoundContinuesAsTheSameValueInEveryMode) {
    const Mode modes[] = {
        {"Classic9x9Btn", GameModel::Classic9x9, MidRound},
        {"Classic7x7Btn", GameModel::Classic7x7, MidRound},
        {"Arder9x9Btn", GameModel::Arder9x9, MidRound},
        {"SpecialBtn", GameModel::Special, MidSpecialRound},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.button);
        TestGame game;
        if (m.mode == GameModel::Special)
            StartSpecial(game);
        else
            StartMode(game, m.button);
        if (::testing::Test::HasFatalFailure()) return;
        m.arrange();
        SaveSettledRound();
        const RoundState before = ReadRound();
        ASSERT_EQ(before.size, GameDefine::mapRowCount);
        ASSERT_EQ(before.preview.size(), static_cast<size_t>(GameLevel::Instance().BallsPerDrop()));

        game.Kill();
        if (m.mode == GameModel::Special) {
            game.ReportLogin();
            StartSpecial(game, true, false);
        } else {
            continue_support::ContinueSavedRound(game, m.button);
        }
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(ReadRound(), before);
    }
}

TEST(RoundValue, TheComboIsNotKeptAndALostRoundStaysLost) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    // A line that leaves balls on the board, so no drop ends its combo; then the round is lost
    // on a full board.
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
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    ASSERT_EQ(ReadRound().combo, 1);
    game.Kill();
    continue_support::ContinueSavedRound(game);
    EXPECT_EQ(ReadRound().combo, 0) << "a continued round starts its combo again";

    SetBoard(LinelessBoard(9, {{8, 8}}));
    TapCell(game, 7, 8);
    TapCell(game, 8, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameOver", 6));
    const RoundState lost = ReadRound();
    EXPECT_TRUE(lost.lost);
    EXPECT_EQ(game.Dump()["lost"], true);
    game.Kill();
    continue_support::ContinueSavedRound(game, "Classic9x9Btn", "State_GameOver");
    EXPECT_EQ(ReadRound(), lost);
}
