// The text forms of stored lists, and how a stored list the game did not write is read.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "persist/StoredValues.h"
#include "persist/save_fixture.h"

namespace {

using save_test::FreshInstallTest;

TEST(StoredIntListTest, EncodesAndDecodesBackToTheSameList) {
    struct Case {
        std::vector<int> list;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{7}, "7"},
        {{0}, "0"},
        {{1, 2, 3}, "1,2,3"},
        {{-1, 0, -25}, "-1,0,-25"},
        {{INT_MIN, INT_MAX}, "-2147483648,2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoredValues::EncodeIntList(c.list), c.text);
        const auto decoded = StoredValues::DecodeIntList(c.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.list);
    }
}

TEST(StoredIntListTest, DecodeRefusesTextTheGameDidNotWrite) {
    for (const char* text : {"1,,2", "a,b", "1, 2", " 1", "1,", ",1", ",", "99999999999", "-2147483649", "1.5", "0x10",
                             "1;2", "--1", "-"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_FALSE(StoredValues::DecodeIntList(text).has_value());
    }
}

class StoredListReadTest : public FreshInstallTest {};

TEST_F(StoredListReadTest, MalformedStoredListReadsEmptyWithAWarning) {
    save().SaveInit(GameModel::Classic9x9);
    for (const char* text : {"1,,2", "a,b", "1, 2", "99999999999"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        engine::Log::ClearRecent();
        PreferenceStore::SetString("SaveMap_Classic9x9", text);
        EXPECT_TRUE(save().SaveMap().empty());
        EXPECT_NE(engine::Log::Recent().find("W stored list SaveMap_Classic9x9 is not a list of numbers"),
                  std::string::npos);
        // A damaged map is still a saved round: the lobby offers what can be read of it and
        // erases nothing before the player chooses.
        EXPECT_TRUE(save().SaveInit(GameModel::Classic9x9));
    }
}

TEST_F(StoredListReadTest, ListsWrittenByTheGameReadBack) {
    save().SaveInit(GameModel::Special);
    save().SetSaveMap({0, 3, -1, 5});
    save().SetSaveBall({2, 4});
    save().SetSaveTempProp({});
    EXPECT_EQ(PreferenceStore::GetString("SaveMap_Special"), "0,3,-1,5");
    EXPECT_EQ(save().SaveMap(), (std::vector<int>{0, 3, -1, 5}));
    EXPECT_EQ(save().SaveBall(), (std::vector<int>{2, 4}));
    EXPECT_TRUE(save().SaveTempProp().empty());
    EXPECT_EQ(engine::Log::Recent().find("W "), std::string::npos);
}

}  // namespace
