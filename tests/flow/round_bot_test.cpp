// Random legal play in every mode, with the board's and the pool's bookkeeping checked at
// every turn, through game overs, restarts and level-ups.
#include <gtest/gtest.h>

#include "app/RoundBot.h"
#include "board/Round.h"
#include "flow/round_support.h"
#include "flow/special_support.h"
#include "persist/GameSave.h"

using namespace round_support;

TEST(RoundBot, HundredsOfRandomTurnsKeepTheBoardConsistentInEveryMode) {
    for (const char* button : {"Arder9x9Btn", "Classic9x9Btn", "Classic7x7Btn"}) {
        SCOPED_TRACE(button);
        TestGame game;
        game.AcceptAgreementAndLogIn();
        game.Tap("UI_Lobby/BG/" + std::string(button));
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
        int failures = 0;
        const auto tally = round_bot::Play(game.app().scene(), 200, [&] {
            if (failures < 3 && !RoundInvariantsHold()) {
                ++failures;
                ADD_FAILURE() << RoundInvariantsHold().message() << "\n" << Picture();
            }
        });
        EXPECT_EQ(tally.turns, 200) << "the bot got stuck in " << State(game);
        EXPECT_GT(tally.gameOvers, 0) << "random play should fill the board now and then";
    }
}

// The special mode, with special balls from the first drops on: after every step the board
// keeps its lists, the live counts match the kinds in play, a preview holds at most one
// special ball and only in its first two places, and the score of a round never falls.
TEST(RoundBot, TheSpecialModeKeepsItsCountsAndTheBoardConsistent) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    ASSERT_TRUE(round_bot::StartNewRound(GameModel::Special));
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    int failures = 0, lastScore = 0, specialsSeen = 0;
    auto fail = [&](const std::string& what) {
        if (failures++ < 3) ADD_FAILURE() << what << "\n" << special_support::SpecialPicture();
    };
    const auto tally = round_bot::Play(game.app().scene(), 400, [&] {
        // Skip the quiet first steps of each round: the draw starts at step 19.
        if (Round::Instance().State().gameStep < 20)
            Round::Instance().SetSpecialSteps(20, Round::Instance().State().lastSpecialStep);
        if (auto lists = RoundInvariantsHold(); !lists) fail(lists.message());
        if (auto counts = special_support::LiveCountsMatchTheBalls(); !counts) fail(counts.message());
        const auto& preview = BallManager::Instance()->randomBallList;
        int inPreview = 0;
        for (size_t i = 0; i < preview.size(); ++i) {
            if (preview[i]->SpecialBallType == SpecialBallType::Normal) continue;
            ++inPreview;
            if (i >= 2) fail("a special ball in the preview's third place");
        }
        if (inPreview > 1) fail("two special balls in one preview");
        for (const auto& [kind, count] : special_support::KindsInPlay()) specialsSeen += count;
        const int score = Round::Instance().State().score;
        if (score < lastScore && score != 0) fail("the score fell from " + std::to_string(lastScore));
        lastScore = score;
    });
    EXPECT_EQ(tally.turns, 400) << "the bot got stuck in " << State(game);
    EXPECT_GT(specialsSeen, 0) << "no special ball came into play";
    EXPECT_GT(tally.gameOvers, 0) << "random play should fill the board now and then";
}
