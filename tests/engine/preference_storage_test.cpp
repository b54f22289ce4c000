// The store over a storage of its own kind (the browser keeps its values as one JSON text):
// one commit per save carrying every change, a refused commit kept pending for the next
// save, and the JSON text read back exactly as written.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/PreferenceJson.h"
#include "engine/PreferenceStore.h"
#include "support/CountingStorage.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceValues;

class PreferenceStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<CountingStorage>();
        storage = owned.get();
        engine::OpenedStorage opened;
        opened.storage = std::move(owned);
        opened.values["Gold"] = int64_t{5};
        ASSERT_TRUE(PreferenceStore::Open(std::move(opened)));
    }
    void TearDown() override { PreferenceStore::OpenInMemory(); }
    CountingStorage* storage = nullptr;
};

TEST_F(PreferenceStorageTest, ValuesItHeldReadAtOnceAndABatchIsOneCommit) {
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 5);
    {
        PreferenceStore::Batch batch;
        PreferenceStore::SetInt("Gold", 7);
        PreferenceStore::Save();
        PreferenceStore::SetString("Round", "board");
        PreferenceStore::Save();
    }
    ASSERT_EQ(storage->commits.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(storage->commits[0].at("Gold")), 7);
    EXPECT_EQ(std::get<std::string>(storage->commits[0].at("Round")), "board");
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(storage->commits.size(), 1u) << "nothing pending, nothing committed";
}

TEST_F(PreferenceStorageTest, RefusedCommitStaysPendingAndTheNextSaveCarriesIt) {
    storage->refuse = true;
    PreferenceStore::SetInt("Gold", 9);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(PreferenceStore::HasPendingWrites());
    EXPECT_EQ(PreferenceStore::TakeNotice(), engine::StoreNotice::CannotSave);
    storage->refuse = false;
    EXPECT_TRUE(PreferenceStore::Save());
    ASSERT_EQ(storage->commits.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(storage->commits[0].at("Gold")), 9);
    EXPECT_FALSE(PreferenceStore::HasPendingWrites());
}

TEST(PreferenceJson, ReadsBackEveryKindExactly) {
    const PreferenceValues values{{"Big", int64_t{LLONG_MAX}}, {"Small", int64_t{LLONG_MIN}},
                                  {"Volume", 0.25f},           {"Name", std::string("玩家 \"一\"\n")},
                                  {"Empty", std::string()},    {"路径/键", int64_t{-3}}};
    PreferenceValues read;
    std::string why;
    ASSERT_TRUE(engine::preference_json::Decode(engine::preference_json::Encode(values), read, why)) << why;
    EXPECT_EQ(read, values);
}

TEST(PreferenceJson, RefusesWhatIsNoStoreOfOurs) {
    for (const char* text : {"", "null", "[]", "{\"version\":2,\"values\":{}}", "{\"version\":1}",
                             "{\"version\":1,\"values\":{\"Gold\":[\"i\",3]", "{\"values\":{}}"}) {
        PreferenceValues read{{"Left", int64_t{1}}};
        std::string why;
        EXPECT_FALSE(engine::preference_json::Decode(text, read, why)) << text;
        EXPECT_TRUE(read.empty()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(PreferenceJson, SkipsOnlyTheEntryOfAnUnknownKind) {
    PreferenceValues read;
    std::string why;
    ASSERT_TRUE(engine::preference_json::Decode(
        R"({"version":1,"values":{"Gold":["i",12],"Odd":["x",1],"Bad":["i","12"],"Half":["f",1.5]}})", read, why));
    EXPECT_EQ(read, (PreferenceValues{{"Gold", int64_t{12}}, {"Half", 1.5f}}));
}

}  // namespace
