// What a prop does is in the player's store as soon as it is done: a game that ends right
// after it (the store copied at that moment, as a power cut would leave it) continues with
// the board, the preview, the counts, the freeze steps and the gold the player saw.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/SavedRound.h"
#include "persist/save_fixture.h"
#include "props/prop_support.h"

using namespace prop_support;
namespace fs = std::filesystem;

namespace {

// What a player sees of the round and what belongs to it.
struct Seen {
    nlohmann::json board, preview, props, freeze, gold;
    std::string lockText;
};
Seen Look(TestGame& game) {
    const nlohmann::json dump = game.Dump();
    return {dump["board"],  dump["preview"], dump["props"],
            dump["freeze"], dump["gold"],    game.TextAt("UI_Game/BG/lock_state/locked_time")};
}

// The store of a running game as it is on disk now: what survives if the game ends here.
void CopyStore(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* file : {"preferences.sqlite", "preferences.sqlite-wal"})
        if (fs::exists(from / file)) fs::copy_file(from / file, to / file);
}

void ContinueClassic(TestGame& game) {
    game.ReportLogin();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    ASSERT_TRUE(game.IsOpen("UI_LoadTips")) << "no saved round to continue";
    game.Tap("UI_LoadTips/BG/SaveGame");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

const char* kTwoBalls = R"(R . . . . . . . .
                           . . . . . . . . B)";

}  // namespace

TEST(PropSaves, EveryPropLeavesASaveThatMatchesTheScreen) {
    struct Case {
        const char* prop;
        std::vector<int> counts;  // freeze, swap, palette before
        std::function<void(PropPlay&)> use;
        const char* board;  // after the prop
        std::vector<int> countsAfter;
        int freeze;
        int gold;  // from 20
    };
    const Case cases[] = {
        {"hammer",
         {1, 1, 1},
         [](PropPlay& p) {
             p.TapProp("BallProp");
             TapCell(p.game, 8, 1);
             TapCell(p.game, 8, 1);
         },
         "R",
         {1, 1, 1},
         0,
         15},
        {"palette",
         {1, 1, 1},
         [](PropPlay& p) {
             p.TapProp("PalletProp");
             TapCell(p.game, 0, 0);
             p.game.Tap("UI_PalettePanel/BG/BallGrid/Color_2");
             p.game.Tap("UI_PalettePanel/BG/SureBtn");
         },
         R"(G . . . . . . . .
            . . . . . . . . B)",
         {1, 1, 0},
         0,
         20},
        {"freeze, twice",
         {2, 1, 1},
         [](PropPlay& p) {
             p.TapProp("FrostProp");
             p.TapProp("FrostProp");
         },
         kTwoBalls,
         {0, 1, 1},
         2,
         20},
        {"swap",
         {1, 1, 1},
         [](PropPlay& p) {
             p.TapProp("ChangeProp");
             TapCell(p.game, 0, 0);
             TapCell(p.game, 8, 1);
         },
         R"(B . . . . . . . .
            . . . . . . . . R)",
         {1, 0, 1},
         0,
         20},
        {"move anywhere",
         {1, 1, 1},
         [](PropPlay& p) {
             p.TapProp("MoveProp");
             TapCell(p.game, 0, 0);
             TapCell(p.game, 4, 4);
         },
         R"(. . . . . . . . .
            . . . . . . . . B
            . . . . . . . . .
            . . . . . . . . .
            . . . . R . . . .)",
         {1, 1, 1},
         0,
         15},
        {"undo of a move and its drop",
         {1, 1, 1},
         [](PropPlay& p) {
             p.Move(0, 0, 3, 3);
             p.TapProp("RepealProp");
         },
         kTwoBalls,
         {1, 1, 1},
         0,
         15},
    };
    const fs::path copy = fs::temp_directory_path() / ("lineup-prop-saves-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        Seen seen;
        {
            PropPlay round;
            round.Start();
            SetBoard(kTwoBalls);
            Bar().SetTempPropCount(c.counts);
            c.use(round);
            round.Settle();
            seen = Look(round.game);
            EXPECT_EQ(Picture(), AsPicture(c.board));
            EXPECT_EQ(seen.props, nlohmann::json(c.countsAfter));
            EXPECT_EQ(seen.freeze, c.freeze);
            EXPECT_EQ(seen.gold, c.gold);
            CopyStore(round.game.dataDir(), copy);
        }
        TestGame again(TestGame::Setup::InFolder(copy));
        ContinueClassic(again);
        const Seen continued = Look(again);
        EXPECT_EQ(Picture(), AsPicture(c.board));
        EXPECT_EQ(continued.board, seen.board);
        EXPECT_EQ(continued.preview, seen.preview);
        EXPECT_EQ(continued.props, seen.props);
        EXPECT_EQ(continued.freeze, seen.freeze);
        EXPECT_EQ(continued.lockText, seen.lockText);
        EXPECT_EQ(continued.gold, seen.gold);
        EXPECT_TRUE(RoundInvariantsHold());
    }
    fs::remove_all(copy);
}

// A continued round skips as many drops as the saved one still had to.
TEST_F(PropRound, FreezeStepsComeBackWithTheRoundAndStillSkipTheirDrops) {
    SetBoard(kTwoBalls);
    Bar().SetTempPropCount({2, 0, 0});
    TapProp("FrostProp");
    TapProp("FrostProp");

    game.Restart();
    ContinueClassic(game);
    EXPECT_EQ(game.Dump()["freeze"], 2);
    EXPECT_TRUE(game.IsActive("UI_Game/BG/lock_state/spr_lock"));
    EXPECT_EQ(game.TextAt("UI_Game/BG/lock_state/locked_time"), "2");
    Move(0, 0, 3, 3);
    Move(3, 3, 4, 4);
    EXPECT_EQ(BallsOnBoard(), 2) << "both saved steps skipped their drop";
    Move(4, 4, 5, 5);
    EXPECT_EQ(BallsOnBoard(), 4) << "then the drops come again";
}

using FreezeStepsInTheStore = save_test::FreshInstallTest;

TEST_F(FreezeStepsInTheStore, AreReadAsNoneWhenMissingOrBadAndNeverBeyondWhatFreezingMakes) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int read;
    };
    const std::string key = "SaveFreezeSteps_Classic9x9";
    const Case cases[] = {
        {"written by an older game", [] {}, 0},
        {"as saved", [&key] { PreferenceStore::SetInt(key, 3); }, 3},
        {"negative", [&key] { PreferenceStore::SetInt(key, -4); }, 0},
        {"no number", [&key] { PreferenceStore::SetString(key, "many"); }, 0},
        {"beyond every freeze prop held", [&key] { PreferenceStore::SetInt64(key, int64_t{1} << 40); },
         GameLimits::kMaxFreezeSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore::DeleteAll();
        save().SaveInit(GameModel::Classic9x9);
        c.store();
        EXPECT_EQ(SavedRound::ReadFreezeSteps(), c.read);
    }
}

TEST_F(FreezeStepsInTheStore, AreClearedWithTheSavedRound) {
    save().SaveInit(GameModel::Classic9x9);
    RoundState round;
    round.mode = GameModel::Classic9x9;
    round.size = 9;
    round.board.assign(81, std::nullopt);
    round.freezeSteps = 2;
    SavedRound::Write(round);
    ASSERT_EQ(SavedRound::ReadFreezeSteps(), 2);
    save().ClearGameSaveFile();
    EXPECT_EQ(SavedRound::ReadFreezeSteps(), 0);
}
