// A challenge round keeps its own keys beside the mode's saved round: neither touches the
// other, both survive, and the records are the mode's for both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/PreferenceStore.h"
#include "persist/SavedRound.h"
#include "persist/save_fixture.h"

namespace {

// Stores two different rounds for one mode, one under the mode's keys and one under the
// challenge's, and reads each back after the other was written or cleared. SaveInit picks the key
// names that the save and SavedRound use from then on, so the tests of the saved round call it
// before they write or read. RoundWith builds rounds that differ in every value compared, and
// Check selects one side's keys again and compares what is stored there.
class ChallengeKeys : public save_test::FreshInstallTest {
protected:
    // A 9 × 9 round with one bomb of the given variant at (2, 7), its draws and a score.
    static RoundState RoundWith(int colour, int bombType, int32_t score, RoundState::Draws draws) {
        RoundState round;
        round.mode = GameModel::Special;
        round.size = 9;
        round.board.resize(81);
        round.board[0] = RoundBall{colour, SpecialBallType::Normal, std::nullopt, std::nullopt};
        // A cell's index is size * y + x, so (2, 7) is 9 * 7 + 2 = 65 of the 81 cells.
        round.board[9 * 7 + 2] = RoundBall{colour, SpecialBallType::Bomb, bombType, std::nullopt};
        round.preview = {{colour, SpecialBallType::Normal, std::nullopt, std::nullopt}};
        round.score = score;
        // The colour doubles as the value of every counter, so Check can tell whose counters it
        // reads: fifteen 1s or fifteen 4s.
        round.specialCounts.fill(colour);
        round.draws = draws;
        return round;
    }
    // Leaves the keys of the checked round selected, and the tests rely on it: the ReliveState
    // read after a Check is that round's. A failed ASSERT here returns from this helper only, not
    // from the test.
    void Check(bool challenge, int colour, int bombType, int32_t score, RoundState::Draws draws, int step) {
        SCOPED_TRACE(challenge ? "the challenge's round" : "the mode's round");
        ASSERT_TRUE(save().SaveInit(GameModel::Special, challenge));
        const auto board = SavedRound::ReadBoard(9);
        ASSERT_TRUE(board);
        EXPECT_EQ((*board)[0]->colour, colour);
        EXPECT_EQ((*board)[9 * 7 + 2]->bombType, bombType);
        EXPECT_EQ(SavedRound::ReadScore(), score);
        EXPECT_EQ(SavedRound::ReadDraws(), std::optional(draws));
        EXPECT_EQ(save().SaveSpecialCount(), std::vector<int>(15, colour));
        EXPECT_EQ(PreferenceStore::GetInt(save().SaveStepKey, -1), step);
    }
};

TEST_F(ChallengeKeys, AChallengeRoundAndTheModesRoundLiveApart) {
    save().SaveInit(GameModel::Special);
    SavedRound::Write(RoundWith(1, 0, 100, {11, 12}));
    PreferenceStore::SetInt(save().SaveStepKey, 30);
    save().SetReliveState(2, 3);

    save().SaveInit(GameModel::Special, /*challenge=*/true);
    EXPECT_TRUE(save().SaveIsChallenge());
    EXPECT_EQ(save().SaveMapKey, "SaveMap_ChallengeSpecial");
    EXPECT_EQ(save().SaveStepKey, "qx_kolu_sp_setp_count_Challenge");
    EXPECT_EQ(save().ReliveState(2), 0) << "a challenge's revival is its own";
    EXPECT_FALSE(SavedRound::ReadBoard(9)) << "a challenge starts with no saved round of its own";
    SavedRound::Write(RoundWith(4, 2, 250, {21, 22}));
    PreferenceStore::SetInt(save().SaveStepKey, 7);
    save().SetReliveState(2, 1);

    Check(false, 1, 0, 100, {11, 12}, 30);
    EXPECT_EQ(save().ReliveState(2), 3);
    Check(true, 4, 2, 250, {21, 22}, 7);
    EXPECT_EQ(save().ReliveState(2), 1);

    // Clearing the challenge's round leaves the mode's as it was.
    save().ClearGameSaveFile();
    // The last Check selected the challenge's keys, so the clear above and these two reads act on
    // the challenge's round.
    EXPECT_FALSE(SavedRound::ReadBoard(9));
    EXPECT_FALSE(SavedRound::ReadDraws());
    Check(false, 1, 0, 100, {11, 12}, 30);
}

TEST_F(ChallengeKeys, TheRecordsAreTheModesForEveryRound) {
    save().SaveInit(GameModel::Classic9x9, /*challenge=*/true);
    save().SetHighScore(900);
    save().SetHisHighCombo(6);
    save().SetHighCombo(4);  // the round's best combo is the round's
    save().SaveInit(GameModel::Classic9x9);
    EXPECT_EQ(save().HighScore(), 900);
    EXPECT_EQ(save().HisHighCombo(), 6);
    // The 4 was written under the challenge's own key, so the mode still reads the default of 1.
    EXPECT_EQ(save().HighCombo(), 1);
    EXPECT_EQ(save().GetStaticModeHighScore(), 900);
}

TEST_F(ChallengeKeys, EachModeRemembersTheChallengeItsKeysHold) {
    // The mode is passed in, so no SaveInit is needed before these calls.
    save().SetSavedChallengeCode(GameModel::Classic7x7, "2000-0000-0000-000X");
    EXPECT_EQ(save().SavedChallengeCode(GameModel::Classic7x7), "2000-0000-0000-000X");
    EXPECT_EQ(save().SavedChallengeCode(GameModel::Special), "");
}

TEST_F(ChallengeKeys, DrawsThatDoNotReadAreLeftOutWithAWord) {
    save().SaveInit(GameModel::Classic9x9);
    EXPECT_FALSE(SavedRound::ReadDraws()) << "a round of an older build has none";
    // The seed alone is readable; one bad half makes the whole pair read as nothing.
    PreferenceStore::SetString(save().SaveSeedKey, "12");
    PreferenceStore::SetString(save().SaveDrawsKey, "-3");
    EXPECT_FALSE(SavedRound::ReadDraws());
    EXPECT_NE(engine::Log::Recent().find("do not read"), std::string::npos);
    // The largest unsigned 64-bit value must come back exact, which a signed or narrower parse
    // would not manage.
    PreferenceStore::SetString(save().SaveDrawsKey, "18446744073709551615");
    EXPECT_EQ(SavedRound::ReadDraws(), std::optional(RoundState::Draws{12, 18446744073709551615ull}));
}

}  // namespace
