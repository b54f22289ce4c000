// Seeded play in each levelled mode, killed and continued after every settled turn: the
// continued round must be the one the player last saw, field for field.
#include <gtest/gtest.h>

#include <string>

#include "app/RoundBot.h"
#include "flow/continue_support.h"
#include "flow/round_support.h"

using namespace round_support;
using namespace continue_support;

namespace {

constexpr int kTurnsPerMode = 100;

// Plays on until the round waits for a move again: past a level-up's screen and, when the
// round is lost, into the revived round while a revival is offered, else into a new round.
bool SettleTurn(TestGame& game) {
    for (int step = 0; step < 4; ++step) {
        if (WaitFor(game, "State_GameMoveBall", 8)) return true;
        const std::string state = State(game);
        if (state == "State_GameUpgrade") {
            game.Tap("UI_Upgrade/BG/ContinueBtn");
        } else if (state == "State_GameOver" && game.IsActive("UI_GameOver/BG/ReliveBtn")) {
            game.Tap("UI_GameOver/BG/ReliveBtn");
            game.Host("watchVideoComplete");
        } else if (state == "State_GameOver") {
            game.Tap("UI_GameOver/BG/RestartBtn");
        } else {
            return false;
        }
    }
    return false;
}

}  // namespace

TEST(KilledAndContinued, EverySettledTurnComesBackAsItWasSeen) {
    for (const char* mode : {"Arder9x9Btn", "Classic9x9Btn", "Classic7x7Btn"}) {
        SCOPED_TRACE(mode);
        TestGame game;
        StartMode(game, mode);
        int differing = 0;
        for (int turn = 0; turn < kTurnsPerMode && differing < 3; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn));
            // A random pick may find no route; another pick usually does.
            bool moved = false;
            for (int attempt = 0; attempt < 20 && !moved; ++attempt) moved = round_bot::MakeMove(game.app().scene());
            ASSERT_TRUE(moved) << "no move found";
            ASSERT_TRUE(SettleTurn(game)) << "the round did not come back to the player";
            const nlohmann::json before = game.Dump();

            game.Kill();
            ContinueSavedRound(game, mode);
            if (::testing::Test::HasFatalFailure()) return;
            differing += ExpectSameRound(before, game.Dump());
        }
    }
}
