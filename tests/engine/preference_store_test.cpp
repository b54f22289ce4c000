// The player's store: writes show at once, last only once saved, and survive a crash after
// the save; a store that cannot be opened still works for the run, from memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

using engine::PreferenceStore;
namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        engine::Log::ClearRecent();
        folder = fs::temp_directory_path() / ("lineup_prefs_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "prefs.db").string();
    }
    void TearDown() override {
        PreferenceStore::OpenInMemory();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void Reopen() {
        PreferenceStore::Close();
        ASSERT_TRUE(PreferenceStore::Open(file));
    }
    fs::path folder;
    std::string file;
};

TEST_F(PreferenceStoreTest, WritesAreVisibleAtOnceAndDurableAfterSave) {
    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_TRUE(PreferenceStore::IsPersistent());
    PreferenceStore::SetInt("Gold", 42);
    PreferenceStore::SetFloat("Volume", 0.75f);
    PreferenceStore::SetString("SaveMap_Classic9x9", "1,2,3");
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 42);
    EXPECT_TRUE(PreferenceStore::HasPendingWrites());
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_FALSE(PreferenceStore::HasPendingWrites());
    PreferenceStore::Close();

    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 42);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(PreferenceStore::GetString("SaveMap_Classic9x9"), "1,2,3");
}

TEST_F(PreferenceStoreTest, SavedValueSurvivesAProcessThatDiesWithoutClosing) {
    PreferenceStore::OpenInMemory();  // nothing open to share with the child
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        bool ok = PreferenceStore::Open(file);
        PreferenceStore::SetInt("HighScore_Classic9x9", 1234);
        PreferenceStore::SetString("SaveBall_Classic9x9", "4,5");
        ok = PreferenceStore::Save() && ok;
        PreferenceStore::SetInt("Gold", 99);  // never saved
        _exit(ok ? 0 : 3);                    // no Close, no destructors: a crash
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::GetInt("HighScore_Classic9x9"), 1234);
    EXPECT_EQ(PreferenceStore::GetString("SaveBall_Classic9x9"), "4,5");
    EXPECT_FALSE(PreferenceStore::HasKey("Gold"));
}

TEST_F(PreferenceStoreTest, ABatchCommitsItsSavesTogetherWhenItEnds) {
    ASSERT_TRUE(PreferenceStore::Open(file));
    {
        PreferenceStore::Batch together;
        PreferenceStore::SetString("SaveMap_Classic9x9", "1,2");
        PreferenceStore::Save();
        {
            PreferenceStore::Batch inner;  // nested: still one commit at the outer end
            PreferenceStore::SetString("SaveBall_Classic9x9", "3");
            PreferenceStore::Save();
        }
        EXPECT_TRUE(PreferenceStore::HasPendingWrites());  // nothing committed yet
    }
    EXPECT_FALSE(PreferenceStore::HasPendingWrites());
    Reopen();
    EXPECT_EQ(PreferenceStore::GetString("SaveMap_Classic9x9"), "1,2");
    EXPECT_EQ(PreferenceStore::GetString("SaveBall_Classic9x9"), "3");
}

TEST_F(PreferenceStoreTest, TypeMismatchReadsTheDefault) {
    ASSERT_TRUE(PreferenceStore::Open(file));
    PreferenceStore::SetString("Text", "12");
    PreferenceStore::SetInt("Int", 12);
    PreferenceStore::SetFloat("Float", 1.5f);
    PreferenceStore::Save();
    Reopen();  // the kinds come back from the file too
    EXPECT_EQ(PreferenceStore::GetInt("Text", -1), -1);
    EXPECT_EQ(PreferenceStore::GetFloat("Int", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("Float", "none"), "none");
    EXPECT_EQ(PreferenceStore::GetInt("Float", 7), 7);
    EXPECT_EQ(PreferenceStore::GetInt("Int", -1), 12);
    EXPECT_EQ(PreferenceStore::GetInt("Absent", 5), 5);
    EXPECT_NE(engine::Log::Recent().find("preference Text is not an integer"), std::string::npos);
}

TEST_F(PreferenceStoreTest, DeletionsSurviveReopening) {
    ASSERT_TRUE(PreferenceStore::Open(file));
    PreferenceStore::SetInt("A", 1);
    PreferenceStore::SetInt("B", 2);
    PreferenceStore::SetInt("C", 3);
    PreferenceStore::Save();

    PreferenceStore::DeleteKey("A");
    EXPECT_FALSE(PreferenceStore::HasKey("A"));
    PreferenceStore::Save();
    Reopen();
    EXPECT_FALSE(PreferenceStore::HasKey("A"));
    EXPECT_EQ(PreferenceStore::GetInt("B"), 2);

    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt("D", 4);  // written after the wipe, so it stays
    PreferenceStore::Close();         // saves first
    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_FALSE(PreferenceStore::HasKey("B"));
    EXPECT_FALSE(PreferenceStore::HasKey("C"));
    EXPECT_EQ(PreferenceStore::GetInt("D"), 4);
}

TEST_F(PreferenceStoreTest, DeleteThenRewriteKeepsTheNewValue) {
    ASSERT_TRUE(PreferenceStore::Open(file));
    PreferenceStore::SetInt("A", 1);
    PreferenceStore::Save();
    PreferenceStore::DeleteKey("A");
    PreferenceStore::SetInt("A", 2);
    PreferenceStore::Save();
    Reopen();
    EXPECT_EQ(PreferenceStore::GetInt("A"), 2);
}

TEST_F(PreferenceStoreTest, UnopenablePathFallsBackToMemoryWithAnError) {
    EXPECT_FALSE(PreferenceStore::Open(folder.string()));  // a directory
    EXPECT_FALSE(PreferenceStore::IsPersistent());
    EXPECT_NE(engine::Log::Recent().find("E preference store"), std::string::npos);
    EXPECT_EQ(PreferenceStore::TakeNotice(), engine::StoreNotice::CannotSave);
    PreferenceStore::SetInt("Gold", 7);
    EXPECT_FALSE(PreferenceStore::Save()) << "nothing of this run can be made durable";
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 7);
}

TEST_F(PreferenceStoreTest, NumbersBeyond32BitsKeepEveryBitAndReadAsTheNearest32BitValue) {
    ASSERT_TRUE(PreferenceStore::Open(file));
    PreferenceStore::SetInt64("Big", (int64_t{1} << 32) + 5);
    PreferenceStore::SetInt64("Low", -(int64_t{1} << 40));
    PreferenceStore::Save();
    Reopen();
    EXPECT_EQ(PreferenceStore::GetInt64("Big"), (int64_t{1} << 32) + 5);
    EXPECT_EQ(PreferenceStore::GetInt("Big"), INT32_MAX);
    EXPECT_EQ(PreferenceStore::GetInt("Low"), INT32_MIN);
    EXPECT_NE(engine::Log::Recent().find("preference Big holds 4294967301, beyond 32 bits"), std::string::npos);
}

}  // namespace
