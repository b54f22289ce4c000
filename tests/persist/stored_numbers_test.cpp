// Stored numbers are read in full and within what the game itself produces: a value edited
// by hand, or left by a fault, never wraps, never hides the balls and never reads as nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "balls/Ball.h"
#include "engine/Resources.h"
#include "persist/GameLimits.h"
#include "persist/SavedRound.h"
#include "persist/save_fixture.h"

namespace {

class StoredNumbers : public save_test::FreshInstallTest {};

struct Case {
    const char* key;
    std::variant<int64_t, std::string> stored;  // what the file holds under the key
    std::function<int64_t()> read;              // how the game reads it
    int64_t expected;
    const char* warning;  // part of the log line that says why, or nothing when none is due
};

GameSave& Save() { return GameSave::Instance(); }
int64_t Prop(size_t index) {
    const std::vector<int> props = SavedRound::ReadTempProps();
    return index < props.size() ? props[index] : -1;
}

TEST_F(StoredNumbers, StoredNumbersReadWithinWhatTheGameProduces) {
    engine::Resources::SetRoots({LINEUP_ASSET_DIR});
    const int64_t two32 = int64_t{1} << 32;
    const std::vector<Case> cases = {
        {"Gold", two32 + 5, [] { return Save().Gold(); }, GameLimits::kMaxGold, "outside 0..999999999"},
        {"Gold", 37, [] { return Save().Gold(); }, 37, nullptr},
        {"Gold", -5, [] { return Save().Gold(); }, 0, "reading 0"},
        {"Gold", std::string("lots"), [] { return Save().Gold(); }, 10, "Gold is not an integer"},
        {"HighScore_Classic9x9", two32 + 7, [] { return Save().HighScore(); }, GameLimits::kMaxScore, "outside"},
        {"HighScore_Classic9x9", two32 + 7, [] { return Save().GetStaticModeHighScore(); }, GameLimits::kMaxScore,
         "outside"},
        {"SaveScore_Classic9x9", int64_t{INT32_MAX} + 1, [] { return SavedRound::ReadScore(); }, GameLimits::kMaxScore,
         "outside"},
        {"SaveScore_Classic9x9", -40, [] { return SavedRound::ReadScore(); }, 0, "reading 0"},
        {"SaveLevel_Classic9x9", int64_t{INT32_MAX} + 2, [] { return SavedRound::ReadLevel(); }, GameLimits::kMaxLevel,
         "outside 0..9999"},
        {"SaveLevel_Classic9x9", -3, [] { return SavedRound::ReadLevel(); }, 1, "level"},
        {"SaveLevelEliBallsKeyClassic9x9", two32 + 5, [] { return SavedRound::ReadLevelBalls(); }, INT32_MAX,
         "beyond 32 bits"},
        {"SaveTempProp_Classic9x9", std::string("99999999999,5,-2"), [] { return Prop(0); }, GameLimits::kMaxPropCount,
         "read as 999"},
        {"SaveTempProp_Classic9x9", std::string("99999999999,5,-2"), [] { return Prop(1); }, 5,
         "read as 999"},  // the list is read whole
        {"SaveTempProp_Classic9x9", std::string("99999999999,5,-2"), [] { return Prop(2); }, 0, "read as 0"},
        {"SaveTempProp_Classic9x9", std::string("1000,x,3"), [] { return Prop(0); }, GameLimits::kMaxPropCount,
         "read as 999"},
        {"UseSkinIDKey", 999, [] { return Ball::KnownSkin(Save().UseSkinID()); }, 0, "skin 999 has no ball pictures"},
        {"UseSkinIDKey", -1, [] { return Ball::KnownSkin(Save().UseSkinID()); }, 0, "skin -1 has no ball pictures"},
        {"UseSkinIDKey", two32, [] { return Ball::KnownSkin(Save().UseSkinID()); }, 0, "beyond 32 bits"},
        {"UseSkinIDKey", 0, [] { return Ball::KnownSkin(Save().UseSkinID()); }, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string stored = std::holds_alternative<int64_t>(c.stored)
                                       ? std::to_string(std::get<int64_t>(c.stored))
                                       : std::get<std::string>(c.stored);
        SCOPED_TRACE(std::string(c.key) + " = " + stored);
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
        Save().SaveInit(GameModel::Classic9x9);
        if (auto* number = std::get_if<int64_t>(&c.stored))
            PreferenceStore::SetInt64(c.key, *number);
        else
            PreferenceStore::SetString(c.key, std::get<std::string>(c.stored));
        engine::Log::ClearRecent();
        EXPECT_EQ(c.read(), c.expected);
        if (c.warning)
            EXPECT_NE(engine::Log::Recent().find(c.warning), std::string::npos) << engine::Log::Recent();
        else
            EXPECT_EQ(engine::Log::Recent().find("W "), std::string::npos) << engine::Log::Recent();
    }
}

TEST_F(StoredNumbers, GoldGainsAndCostsStayWithinItsBounds) {
    save().SetGold(GameLimits::kMaxGold - 3);
    save().AddGold(50);
    EXPECT_EQ(save().Gold(), GameLimits::kMaxGold);
    save().AddGold(INT32_MAX);
    EXPECT_EQ(save().Gold(), GameLimits::kMaxGold);
    save().SetGold(4);
    save().AddGold(-9);
    EXPECT_EQ(save().Gold(), 0);
    save().AddGold(INT32_MIN);
    EXPECT_EQ(save().Gold(), 0);
    EXPECT_EQ(PreferenceStore::GetInt64("Gold"), 0) << "what is stored is what is shown";
}

}  // namespace
