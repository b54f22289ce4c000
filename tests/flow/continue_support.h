#pragma once
// Leaving a round and coming back to it: the lobby's continue, and the fields a continued
// round must show as they were.
#include <gtest/gtest.h>

#include <string>

#include "flow/round_support.h"

namespace continue_support {

inline const char* const kRoundFields[] = {"board", "preview", "score", "level", "level_balls",
                                           "props", "freeze",  "gold",  "relive"};

// Back to the lobby after the game starts again, and on with the saved round of the mode,
// until it reaches `state` (the player's move, or the game-over screen of a lost round).
inline void ContinueSavedRound(TestGame& game, const std::string& modeButton = "Classic9x9Btn",
                               const char* state = "State_GameMoveBall") {
    game.ReportLogin();
    game.Tap("UI_Lobby/BG/" + modeButton);
    ASSERT_TRUE(game.IsOpen("UI_LoadTips")) << "no saved round offered";
    game.Tap("UI_LoadTips/BG/SaveGame");
    ASSERT_TRUE(round_support::WaitFor(game, state, 6));
}

// The number of round fields that differ, each reported.
inline int ExpectSameRound(const nlohmann::json& before, const nlohmann::json& after) {
    int differing = 0;
    for (const char* field : kRoundFields) {
        EXPECT_EQ(after[field], before[field]) << field;
        differing += after[field] != before[field];
    }
    return differing;
}

}  // namespace continue_support
