// The unfinished round across a restart of the game: written after a move, continued from
// the lobby's prompt, and read back safely whatever the store holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "balls/BallManager.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/SavedRound.h"
#include "persist/save_fixture.h"

using namespace round_support;

namespace {
// Leaves the game (cleanly, or killed when the store must stay as it is) and comes back to
// the lobby's continue prompt for Classic 9×9; continues the round when the prompt offers it,
// and starts anew when it cannot be continued.
void RelaunchAndContinue(TestGame& game, bool killed = false) {
    if (killed)
        game.Kill();
    else
        game.Restart();
    game.ReportLogin();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(0.5);
    if (game.IsOpen("UI_LoadTips"))
        game.Tap(game.IsReachable("UI_LoadTips/BG/SaveGame") ? "UI_LoadTips/BG/SaveGame" : "UI_LoadTips/BG/NewGame");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

std::string Cells(std::vector<std::pair<int, std::string>> set, int count = 81, const std::string& empty = "-1") {
    std::vector<std::string> cells(static_cast<size_t>(count), empty);
    for (auto& [index, value] : set) cells[static_cast<size_t>(index)] = value;
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + cells[i];
    return text;
}

constexpr const char* kQuestion = "还有一局没下完，要接着玩吗？";
constexpr const char* kUnreadable = "存档无法读取，请开始新游戏";

// A stored round: its lists as text, its numbers as numbers.
struct StoredRound {
    std::map<std::string, std::string> lists;
    std::map<std::string, int> numbers;
    bool operator==(const StoredRound&) const = default;
};

StoredRound Stored(const std::string& map) {
    return {{{"SaveMap_Classic9x9", map},
             {"SaveMapType_Classic9x9", ""},
             {"SaveBall_Classic9x9", "1,2"},
             {"SaveBallType_Classic9x9", "-1,-1"},
             {"SaveTempProp_Classic9x9", "1,2,0"}},
            {{"SaveScore_Classic9x9", 120}, {"SaveLevel_Classic9x9", 3}, {"SaveLevelEliBallsKeyClassic9x9", 5}}};
}

void Store(const StoredRound& round) {
    for (const auto& [key, value] : round.lists) PreferenceStore::SetString(key, value);
    for (const auto& [key, value] : round.numbers) PreferenceStore::SetInt(key, value);
    PreferenceStore::Save();
}

StoredRound ReadBack(const StoredRound& round) {
    StoredRound now;
    for (const auto& [key, value] : round.lists) now.lists[key] = PreferenceStore::GetString(key, "(gone)");
    for (const auto& [key, value] : round.numbers) now.numbers[key] = PreferenceStore::GetInt(key, -1000);
    return now;
}

struct Offer {
    const char* what;
    std::string map;
    int balls;  // on the board once continued; -1: it cannot be continued
};

const Offer kOffers[] = {
    {"a sound board", Cells({{0, "3"}, {10, "2"}}), 2},
    {"a cell that is no number", Cells({{0, "x"}, {1, "2"}}), 1},
    {"cells that are empty pieces", Cells({{0, ""}, {1, "2"}, {2, " 4"}}), 1},
    {"a colour beyond the seven", Cells({{0, "9"}, {1, "2"}}), -1},
    {"a negative colour", Cells({{0, "-7"}, {1, "2"}}), -1},
    {"a board of the wrong length", Cells({{0, "3"}}, 80), -1},
    {"no list at all", "damaged", -1},
    {"a board without a ball", Cells({}), -1},
    {"a board without a free cell", Cells({}, 81, "2"), -1},
};
}  // namespace

TEST(SavedRound, AContinuedRoundShowsTheBoardAfterTheLastTurnsDrop) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    SetPreview({1, 2});
    TapCell(game, 0, 0);
    TapCell(game, 3, 3);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    ASSERT_EQ(BallsOnBoard(), 4);  // the moved ball, the other one and the drop of two
    const auto before = game.Dump();

    RelaunchAndContinue(game);
    auto dump = game.Dump();
    EXPECT_EQ(BallsOnBoard(), 4);
    EXPECT_EQ(dump["board"]["colour"][3][3], 3);
    EXPECT_EQ(dump["board"]["colour"][1][8], 1);
    EXPECT_EQ(dump["board"], before["board"]);
    EXPECT_EQ(dump["preview"], before["preview"]) << "the preview made after the drop";
    EXPECT_EQ(dump["level"], 1);
    EXPECT_TRUE(RoundInvariantsHold());
}

TEST(SavedRound, AMalformedSavedRoundNeverBreaksTheBoard) {
    struct Case {
        const char* what;
        std::string map, mapType, preview, previewType;
        int expectBalls;  // on the board once the round waits for the player; -1: it cannot be
                          // continued, and a new round starts
    };
    const Case cases[] = {
        {"a board of the wrong length", Cells({{0, "3"}}, 80), "", "1,2", "-1,-1", -1},
        {"a colour no sprite shows", Cells({{0, "9"}, {1, "2"}}), "", "1,2", "-1,-1", -1},
        {"a negative colour", Cells({{0, "-7"}, {1, "2"}}), "", "1,2", "-1,-1", -1},
        {"a kind outside the kinds", Cells({{0, "3"}}), Cells({{0, "77"}}), "1,2", "-1,-1", 1},
        {"kinds for another board", Cells({{0, "3"}, {5, "4"}}), "-1,-1", "1,2", "-1,-1", 2},
        {"a piece that is no number", Cells({{0, "x"}, {1, "2"}}), "", "1,2", "-1,-1", 1},
        {"a preview with a bad colour and too few balls", Cells({{0, "3"}}), "", "12", "", 1},
        {"a preview of too many balls", Cells({{0, "3"}}), "", "1,2,3,4,5", "-1,-1,-1,-1,-1", 1},
        {"a board without a ball", Cells({}), "", "1,2", "-1,-1", -1},
        {"a board without a free cell", Cells({}, 81, "2"), "", "1,2", "-1,-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        StartMode(game, "Classic9x9Btn");
        PreferenceStore::SetString("SaveMap_Classic9x9", c.map);
        PreferenceStore::SetString("SaveMapType_Classic9x9", c.mapType);
        PreferenceStore::SetString("SaveBall_Classic9x9", c.preview);
        PreferenceStore::SetString("SaveBallType_Classic9x9", c.previewType);
        PreferenceStore::SetInt("SaveLevel_Classic9x9", 1);
        PreferenceStore::Save();

        RelaunchAndContinue(game, /*killed=*/true);
        EXPECT_TRUE(RoundInvariantsHold());
        EXPECT_EQ(game.Dump()["preview"].size(), 2u);
        if (c.expectBalls >= 0) {
            EXPECT_EQ(BallsOnBoard(), c.expectBalls);
            const auto dump = game.Dump();  // kept: a range over a temporary's member dangles
            for (auto& row : dump["board"]["kind"])
                for (auto& kind : row) EXPECT_EQ(kind, -1);
        } else {
            EXPECT_EQ(BallsOnBoard(), 2) << "a new round with its first drop";
        }
    }
}

TEST(SavedRound, LenientDecodingKeepsThePlacesOfTheGoodPieces) {
    const auto list = SavedRound::DecodeLenient("3,x,,+2,-1,99999999999,-99999999999999999999");
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0], 3);
    EXPECT_FALSE(list[1]);
    EXPECT_FALSE(list[2]);
    EXPECT_EQ(list[3], 2);
    EXPECT_EQ(list[4], -1);
    EXPECT_EQ(list[5], INT32_MAX) << "too large a number is still a number; its reader bounds it";
    EXPECT_EQ(list[6], INT32_MIN);
    EXPECT_TRUE(SavedRound::DecodeLenient("").empty());
}

// The saved round is a plain value: what is written is what is read, with no board in sight.
class SavedRoundValue : public save_test::FreshInstallTest {};

TEST_F(SavedRoundValue, WhatIsWrittenIsReadBackWhole) {
    save().SaveInit(GameModel::Classic7x7);
    RoundState round;
    round.mode = GameModel::Classic7x7;
    round.size = 7;
    round.board.resize(49);
    round.board[0] = RoundBall{2, SpecialBallType::Normal, std::nullopt, std::nullopt};
    round.board[7 * 3 + 5] = RoundBall{4, SpecialBallType::Bomb, 2, 6};  // x 5, y 3
    round.board[48] = RoundBall{6, SpecialBallType::Frost, std::nullopt, std::nullopt};
    // A waiting bomb keeps its variant; a preview ball keeps no age.
    round.preview = {{1, SpecialBallType::Normal, std::nullopt, std::nullopt},
                     {3, SpecialBallType::Bomb, 1, std::nullopt}};
    round.draws = RoundState::Draws{7, 123456789};
    round.score = 140;
    round.level = 3;
    round.levelBalls = 7;
    round.freezeSteps = 2;
    round.tempProps = {1, 0, 2};
    round.lost = true;

    SavedRound::Write(round);

    EXPECT_EQ(PreferenceStore::GetInt(SavedRound::BombKey(5, 3), -1), 2);
    EXPECT_EQ(SavedRound::ReadTempProps(), (std::vector<int>{1, 0, 2}));
    RoundState fresh;
    fresh.mode = GameModel::Classic7x7;
    fresh.size = 7;
    const std::optional<RoundState> read = SavedRound::Read(fresh);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, round);
}

TEST_F(SavedRoundValue, WhatTheSaveDoesNotKeepStaysTheRounds) {
    save().SaveInit(GameModel::Classic9x9);
    RoundState round;
    round.mode = GameModel::Classic9x9;
    round.size = 9;
    round.board.resize(81);
    round.board[10] = RoundBall{1, SpecialBallType::Normal, std::nullopt, std::nullopt};
    round.level = 2;
    round.tempProps = {3, 3, 3};
    SavedRound::Write(round);

    // The special mode has no level and no counted props: the stored ones stay.
    round.mode = GameModel::Special;
    round.level = 5;
    round.tempProps = {0, 0, 0};
    round.specialCounts[static_cast<size_t>(SpecialBallType::Jump)] = 1;
    round.score = 9;
    SavedRound::Write(round);
    EXPECT_EQ(SavedRound::ReadLevel(), 2);
    EXPECT_EQ(SavedRound::ReadTempProps(), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(SavedRound::ReadScore(), 9);
    EXPECT_EQ(save().SaveSpecialCount()[static_cast<size_t>(SpecialBallType::Jump)], 1);

    // Read over a round, the save replaces what it keeps; the combo and the steps are the round's.
    RoundState playing;
    playing.mode = GameModel::Classic9x9;
    playing.size = 9;
    playing.combo = 4;
    playing.gameStep = 12;
    playing.tempProps = {7, 7, 7};
    save().SetSaveTempProp({1});  // a list that names the freeze prop only
    const std::optional<RoundState> read = SavedRound::Read(playing);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->combo, 4);
    EXPECT_EQ(read->gameStep, 12);
    EXPECT_EQ(read->score, 9);
    EXPECT_EQ(read->level, 2);
    EXPECT_EQ(read->tempProps, (std::array<int32_t, 3>{1, 7, 7}));
}

// What the lobby offers for a damaged stored round: every cell that can be read is read; a
// board that is no position of the mode is offered only as a new round, with a word why, and
// nothing stored goes before the player starts that new round.
TEST(SavedRoundOffer, TheContinueScreenOffersWhatCanContinueAndKeepsWhatCannot) {
    for (const Offer& c : kOffers) {
        SCOPED_TRACE(c.what);
        TestGame game;
        game.AcceptAgreementAndLogIn();
        const auto round = Stored(c.map);
        Store(round);
        const bool continues = c.balls >= 0;

        game.Tap("UI_Lobby/BG/Classic9x9Btn");
        game.Advance(0.5);  // the screen has grown to its size
        ASSERT_TRUE(game.IsOpen("UI_LoadTips"));
        EXPECT_EQ(game.Dump()["app_state"], "State_Lobby");
        EXPECT_EQ(game.TextAt("UI_LoadTips/BG/Text"), continues ? kQuestion : kUnreadable);
        EXPECT_EQ(game.IsReachable("UI_LoadTips/BG/SaveGame"), continues);
        EXPECT_TRUE(game.IsReachable("UI_LoadTips/BG/NewGame"));
        // Looking is not choosing: closing the screen keeps every stored value.
        game.Tap("UI_LoadTips/BG/CloseBtn");
        game.Frames(1);
        EXPECT_TRUE(ReadBack(round) == round);

        game.Tap("UI_Lobby/BG/Classic9x9Btn");
        if (continues) {
            game.Tap("UI_LoadTips/BG/SaveGame");
            ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
            EXPECT_EQ(BallsOnBoard(), c.balls);
            EXPECT_EQ(game.Dump()["score"], 120);
            EXPECT_EQ(game.Dump()["level"], 3);
        } else {
            game.Tap("UI_LoadTips/BG/NewGame");
            ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
            EXPECT_EQ(game.Dump()["score"], 0);
            EXPECT_EQ(game.Dump()["level"], 1);
            // The new round, saved as soon as it is the player's turn, replaced the damaged one.
            EXPECT_NE(PreferenceStore::GetString("SaveMap_Classic9x9", "(gone)"), c.map);
            EXPECT_EQ(SavedRound::ReadScore(), 0);
        }
        EXPECT_TRUE(RoundInvariantsHold());
    }
}

// A damaged round of one mode is no reason to touch another mode's.
TEST(SavedRoundOffer, AModeWithoutAStoredBoardStartsAtOnce) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    Store(Stored(Cells({{0, "9"}})));
    game.Tap("UI_Lobby/BG/Classic7x7Btn");
    EXPECT_FALSE(game.IsOpen("UI_LoadTips"));
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(PreferenceStore::GetString("SaveMap_Classic9x9", "(gone)"), Cells({{0, "9"}}));
}
