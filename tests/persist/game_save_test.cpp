// The player's save: what a fresh install reads, the per-mode key names older saves use,
// clearing a saved round, gold and the special-ball counters.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/Round.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "persist/CurrentPlayer.h"
#include "persist/save_fixture.h"

namespace {

using save_test::FreshInstallTest;
namespace fs = std::filesystem;

const GameModel kPlayModes[] = {GameModel::Arder9x9, GameModel::Classic9x9, GameModel::Classic7x7, GameModel::Special};

class GameSaveTest : public FreshInstallTest {};

TEST_F(GameSaveTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(save().Gold(), 10);
    EXPECT_TRUE(save().MusicOn());
    EXPECT_TRUE(save().SoundEffectsOn());
    EXPECT_TRUE(save().VibrationOn());
    EXPECT_EQ(save().ManorLevel(), 1);
    EXPECT_EQ(save().ManorExp(), 0);
    EXPECT_EQ(save().UseSkinID(), 0);
    EXPECT_TRUE(save().IsSignInGetSkin());
    for (GameModel mode : kPlayModes) {
        SCOPED_TRACE(GameModelName(mode));
        EXPECT_FALSE(save().SaveInit(mode));
        EXPECT_EQ(save().HighScore(), 0);
        EXPECT_EQ(save().HighCombo(), 1);
        EXPECT_EQ(save().HisHighCombo(), 1);
        EXPECT_EQ(save().SaveScore(), 0);
        EXPECT_EQ(save().SaveLevel(), 0);
        EXPECT_EQ(save().SaveSpecialCount(), std::vector<int>(15, 0));
        EXPECT_EQ(save().ReliveState(static_cast<int>(mode) - 1), 0);
    }
}

TEST_F(GameSaveTest, GuestPlayerDefaults) {
    const std::vector<std::string> savedRoots = engine::Resources::Roots();
    engine::Resources::SetRoots({LINEUP_ASSET_DIR});
    // The guest's name is the default table's, whatever language an earlier test left loaded.
    const std::string savedLanguage = engine::TextTable::Language();
    engine::TextTable::Load(engine::TextTable::kDefaultLanguage);
    const CurrentPlayer& player = CurrentPlayer::Ins();
    EXPECT_EQ(player.DisplayName(), "游客10001");
    EXPECT_EQ(player.UserAge, 20);
    engine::TextTable::Load(savedLanguage);
    engine::Resources::SetRoots(savedRoots);
}

TEST_F(GameSaveTest, SaveInitNamesEachModesKeys) {
    struct Case {
        GameModel mode;
        const char* map;
        const char* eliminated;
        const char* special;
    } cases[] = {
        {GameModel::Arder9x9, "SaveMap_Arder9x9", "SaveLevelEliBallsKeyArder9x9", "SaveSpecialBallCountArder9x9"},
        {GameModel::Classic9x9, "SaveMap_Classic9x9", "SaveLevelEliBallsKeyClassic9x9",
         "SaveSpecialBallCountClassic9x9"},
        {GameModel::Classic7x7, "SaveMap_Classic7x7", "SaveLevelEliBallsKeyClassic7x7",
         "SaveSpecialBallCountClassic7x7"},
        {GameModel::Special, "SaveMap_Special", "SaveLevelEliBallsKeySpecial", "SaveSpecialBallCountSpecial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        save().SaveInit(c.mode);
        EXPECT_EQ(save().SaveMapKey, c.map);
        EXPECT_EQ(save().SaveLevelEliBallsKey, c.eliminated);
        EXPECT_EQ(save().SaveSpecialBallCount, c.special);
        // The setters write under those names.
        save().SetSaveMap({1, 2});
        save().SetSaveLevelEliBallCount(17);
        save().SetSaveSpecialCount(std::vector<int>(15, 3));
        EXPECT_EQ(PreferenceStore::GetString(c.map), "1,2");
        EXPECT_EQ(PreferenceStore::GetInt(c.eliminated), 17);
        EXPECT_EQ(PreferenceStore::GetString(c.special), "[3,3,3,3,3,3,3,3,3,3,3,3,3,3,3]");
    }

    save().SaveInit(GameModel::Classic7x7);
    EXPECT_EQ(save().SaveBallKey, "SaveBall_Classic7x7");
    EXPECT_EQ(save().SaveSaveScoreKey, "SaveScore_Classic7x7");
    EXPECT_EQ(save().SaveHighScoreKey, "HighScore_Classic7x7");
    EXPECT_EQ(save().SaveHighComboKey, "HighCombo_Classic7x7");
    EXPECT_EQ(save().SaveHisHighComboKey, "HisHighCombo_Classic7x7");
    EXPECT_EQ(save().SaveLevelKey, "SaveLevel_Classic7x7");
    EXPECT_EQ(save().SaveTempPropKey, "SaveTempProp_Classic7x7");
    EXPECT_EQ(save().SaveMapTypeKey, "SaveMapType_Classic7x7");
    EXPECT_EQ(save().SaveBallTypeKey, "SaveBallType_Classic7x7");
}

TEST_F(GameSaveTest, ModesKeepSeparateSavedRounds) {
    save().SaveInit(GameModel::Classic9x9);
    save().SetSaveMap({4, 4, 4});
    save().SetHighScore(300);
    EXPECT_TRUE(save().SaveInit(GameModel::Classic9x9));
    EXPECT_FALSE(save().SaveInit(GameModel::Classic7x7));
    EXPECT_EQ(save().HighScore(), 0);
    EXPECT_EQ(save().GetStaticModeHighScore(), 300);  // always the 9×9 classic record
}

TEST_F(GameSaveTest, ReliveStateIsKeptPerModeValueMinusOne) {
    struct Case {
        int nMode;
        const char* key;
    } cases[] = {
        {static_cast<int>(GameModel::Arder9x9) - 1, "qx_kolu_relive_count-1"},
        {static_cast<int>(GameModel::Classic9x9) - 1, "qx_kolu_relive_count0"},
        {static_cast<int>(GameModel::Special) - 1, "qx_kolu_relive_count2"},
    };
    int value = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        save().SetReliveState(c.nMode, value);
        EXPECT_EQ(PreferenceStore::GetInt(c.key, -99), value);
        EXPECT_EQ(save().ReliveState(c.nMode), value);
        ++value;
    }
    EXPECT_EQ(save().ReliveState(1), 0);  // Classic7x7 untouched
}

TEST_F(GameSaveTest, ClearingTheSavedRoundErasesTheRoundAndItsCountersButNotTheRecords) {
    save().SaveInit(GameModel::Arder9x9);
    save().SetSaveMap({9, 9});
    save().SaveInit(GameModel::Classic7x7);
    save().SetSaveMap({1, 0, 2});
    save().SetSaveBall({3});
    save().SetSaveScore(120);
    save().SetSaveLevel(4);
    save().SetHighScore(900);
    save().SetHighCombo(5);
    save().SetHisHighCombo(8);
    save().SetSaveSpecialCount(std::vector<int>(15, 2));
    Round::Instance().SetLevel(4);
    Round::Instance().SetLevelBalls(11);
    Round::Instance().SetSpecialSteps(30, 0);
    int cleared = 0;
    engine::OwnerToken listening;
    save().onSavedRoundCleared.Connect(listening, [&] { ++cleared; });

    Round::Instance().ClearSavedRound();

    EXPECT_EQ(Round::Instance().State().level, 1);
    EXPECT_EQ(Round::Instance().State().levelBalls, 0);
    EXPECT_EQ(Round::Instance().State().gameStep, 0);
    EXPECT_EQ(PreferenceStore::GetInt("qx_kolu_sp_setp_count", -1), 0);
    EXPECT_EQ(PreferenceStore::GetInt("qx_kolu_sp_last_spball_count", -1), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(save().SaveInit(GameModel::Classic7x7));
    EXPECT_TRUE(save().SaveBall().empty());
    EXPECT_EQ(save().SaveScore(), 0);
    EXPECT_EQ(save().SaveLevel(), 0);
    EXPECT_EQ(save().SaveSpecialCount(), std::vector<int>(15, 0));
    EXPECT_EQ(save().HighScore(), 900);
    EXPECT_EQ(save().HisHighCombo(), 8);
    EXPECT_TRUE(save().SaveInit(GameModel::Arder9x9));  // only the named mode's round goes
}

TEST_F(GameSaveTest, ASaveReadAnewKeepsItsListenersUntilTheirOwnersGo) {
    int kept = 0, gone = 0;
    engine::OwnerToken stays;
    save().onSavedRoundCleared.Connect(stays, [&] { ++kept; });
    {
        // A listener of an earlier test may point at what is gone by now: it goes with its owner.
        engine::OwnerToken leaves;
        save().onSavedRoundCleared.Connect(leaves, [&] { ++gone; });
    }
    GameSave::Reload();
    save().SaveInit(GameModel::Classic9x9);
    save().ClearGameSaveFile();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(gone, 0);
}

class GameSaveFileTest : public FreshInstallTest {
protected:
    void SetUp() override {
        FreshInstallTest::SetUp();
        folder = fs::temp_directory_path() / ("lineup_save_" + std::to_string(getpid()));
        fs::create_directories(folder);
        file = (folder / "prefs.db").string();
        ASSERT_TRUE(PreferenceStore::Open(file));
        GameSave::Reload();
    }
    void TearDown() override {
        FreshInstallTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::string file;
};

TEST_F(GameSaveFileTest, SetGoldWithoutCallbackWritesAndSaves) {
    ASSERT_FALSE(save().onChangeGold);
    save().SetGold(37);
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 37);
    EXPECT_FALSE(PreferenceStore::HasPendingWrites());

    // A process that dies right after spending keeps the new amount.
    PreferenceStore::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const bool opened = PreferenceStore::Open(file);
        GameSave::Reload();
        GameSave::Instance().SetGold(GameSave::Instance().Gold() - 7);
        _exit(opened ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(PreferenceStore::Open(file));
    GameSave::Reload();
    EXPECT_EQ(save().Gold(), 30);
}

TEST_F(GameSaveTest, GoldCallbackSeesTheNewValue) {
    save().SetGold(20);
    std::vector<int> seen;
    engine::OwnerToken listening;
    save().onChangeGold.Connect(listening, [&](int value) {
        seen.push_back(value);
        seen.push_back(GameSave::Instance().Gold());  // how a gold display refreshes itself
    });
    save().SetGold(55);
    EXPECT_EQ(seen, (std::vector<int>{55, 55}));
    EXPECT_EQ(save().gold, 55);
    EXPECT_EQ(save().Gold(), 55);
}

TEST_F(GameSaveTest, GoldCallbackReceivesTheNewAmount) {
    std::vector<int> seen;
    engine::OwnerToken listening;
    save().onChangeGold.Connect(listening, [&](int value) { seen.push_back(value); });
    save().SetGold(55);
    save().SetGold(50);
    EXPECT_EQ(seen, (std::vector<int>{55, 50}));
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 50);
}

TEST_F(GameSaveTest, SpecialCountsReadZerosUnlessFifteenAreStored) {
    save().SaveInit(GameModel::Special);
    const std::vector<int> zeros(15, 0);
    struct Case {
        const char* stored;
        bool valid;
    } cases[] = {
        {"not json", false},
        {"{\"a\":1}", false},
        {"[]", false},
        {"[1,2,3]", false},
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]", false},
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,1.5]", false},
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,\"x\"]", false},
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,99999999999]", false},
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,18446744073709551615]", false},  // not a wrapped -1
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PreferenceStore::SetString("SaveSpecialBallCountSpecial", c.stored);
        const std::vector<int> counts = save().SaveSpecialCount();
        if (c.valid)
            EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
        else
            EXPECT_EQ(counts, zeros);
    }
    PreferenceStore::SetInt("SaveSpecialBallCountSpecial", 4);  // not even text
    EXPECT_EQ(save().SaveSpecialCount(), zeros);
}

}  // namespace
