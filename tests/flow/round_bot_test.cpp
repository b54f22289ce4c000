// Random legal play in every mode, with the board's and the pool's bookkeeping checked at
// every turn, through game overs, restarts and level-ups.
#include <gtest/gtest.h>

#include "app/RoundBot.h"
#include "flow/round_support.h"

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
