// A store that could not be written when the run began keeps trying: once the folder takes
// writes again, the next save (or the quit) commits everything the player has by then. Only
// a run that knows what the file holds may do so; one that found the file held by another
// copy of the game never writes over it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "support/TestDisk.h"

namespace {

using engine::PreferenceStore;
namespace fs = std::filesystem;

class StoreRetry : public ::testing::Test {
public:
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        engine::Time::Reset();
        engine::Log::ClearRecent();
        folder = fs::temp_directory_path() / ("lineup_store_retry_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "preferences.sqlite").string();
        disk = std::make_unique<TestDisk>(folder);
    }
    void TearDown() override {
        PreferenceStore::OpenInMemory();
        disk.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // What the player had when the run before ended: 37 gold, the agreement, a farm plot.
    void StoreOfAPlayer() {
        ASSERT_TRUE(PreferenceStore::Open(file));
        PreferenceStore::SetInt("Gold", 37);
        PreferenceStore::SetInt("qx_kolu_lisence_accept", 1);
        PreferenceStore::SetString("ManorLandTime_3", "2026/12/23 09:05:07");
        PreferenceStore::Close();
    }

    // This run's play: gold earned and spent, a round saved, a plot harvested.
    static void Play() {
        PreferenceStore::SetInt("Gold", 52);
        PreferenceStore::SetString("SaveMap_Classic9x9", "1,2,3");
        PreferenceStore::DeleteKey("ManorLandTime_3");
    }

    void ExpectTheFileHoldsThePlay(int agreement) {
        PreferenceStore::OpenInMemory();
        ASSERT_TRUE(PreferenceStore::Open(file));
        EXPECT_EQ(PreferenceStore::GetInt("Gold", 10), 52);
        EXPECT_EQ(PreferenceStore::GetString("SaveMap_Classic9x9"), "1,2,3");
        EXPECT_FALSE(PreferenceStore::HasKey("ManorLandTime_3")) << "what the player deleted stays deleted";
        EXPECT_EQ(PreferenceStore::GetInt("qx_kolu_lisence_accept", 0), agreement) << "what was read is kept";
    }

    fs::path folder;
    std::string file;
    std::unique_ptr<TestDisk> disk;
};

// How the folder refused at the start of the run. (A full disk under a store that exists
// still opens it: its saves fail, and each tries again, as the trouble tests show.)
struct StartCase {
    const char* name;
    bool storedBefore;                      // the player had a store
    std::function<void(TestDisk&)> refuse;  // done before the run opens the store
};

const std::vector<StartCase>& StartCases() {
    static const std::vector<StartCase> cases = {
        {"a read-only folder with the player's store", true, [](TestDisk& d) { d.RefuseWrites(true); }},
        {"a read-only folder without a store yet", false, [](TestDisk& d) { d.RefuseWrites(true); }},
        {"a full disk without a store yet", false, [](TestDisk& d) { d.Fill(); }},
    };
    return cases;
}

void GiveWritesBack(TestDisk& disk) {
    disk.RefuseWrites(false);
    disk.MakeRoom();
}

// How the run reaches the disk once the folder takes writes again.
struct Ending {
    const char* name;
    std::function<void()> end;
};

const std::vector<Ending>& Endings() {
    static const std::vector<Ending> endings = {
        {"the next save, a few seconds on, then killed",
         [] {
             engine::Time::BeginFrame(10);
             EXPECT_TRUE(PreferenceStore::Save()) << "the next save finds the folder writable";
             EXPECT_FALSE(PreferenceStore::HasPendingWrites());
             PreferenceStore::Abandon();
         }},
        {"the clean quit, at once", [] { PreferenceStore::Close(); }},
    };
    return endings;
}

TEST_F(StoreRetry, OnceTheFolderTakesWritesAgainEverythingThePlayerHasReachesIt) {
    for (const StartCase& c : StartCases()) {
        for (const Ending& ending : Endings()) {
            SCOPED_TRACE(std::string(c.name) + ", " + ending.name);
            TearDown();
            SetUp();
            if (c.storedBefore) StoreOfAPlayer();
            c.refuse(*disk);
            EXPECT_FALSE(PreferenceStore::Open(file));
            EXPECT_EQ(PreferenceStore::GetInt("Gold", 10), c.storedBefore ? 37 : 10) << "what could be read is read";
            Play();
            EXPECT_FALSE(PreferenceStore::Save());
            GiveWritesBack(*disk);
            ending.end();
            ExpectTheFileHoldsThePlay(c.storedBefore ? 1 : 0);
        }
    }
}

TEST_F(StoreRetry, AFolderThatStaysReadOnlyIsAskedOnlyNowAndThenHoweverOftenTheGameSaves) {
    StoreOfAPlayer();
    disk->RefuseWrites(true);
    EXPECT_FALSE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::TakeNotice(), engine::StoreNotice::CannotSave);
    const int opensAtStart = disk->OpensForWriting();
    engine::Log::ClearRecent();
    for (int second = 0; second < 100; ++second) {
        for (int save = 0; save < 5; ++save) {
            PreferenceStore::SetInt("Gold", second * 100 + save);
            EXPECT_FALSE(PreferenceStore::Save());
        }
        engine::Time::BeginFrame(1);
    }
    const int asked = disk->OpensForWriting() - opensAtStart;
    EXPECT_GE(asked, 10) << "it keeps trying";
    EXPECT_LE(asked, 50) << "but not at each of 500 saves in 100 seconds";
    EXPECT_EQ(engine::Log::Recent().find("E "), std::string::npos) << "the trouble was logged once, at the start";
    EXPECT_EQ(PreferenceStore::TakeNotice(), engine::StoreNotice::None) << "and told once, at the start";
    GiveWritesBack(*disk);
    engine::Time::BeginFrame(10);
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_NE(engine::Log::Recent().find("I preference store: saving works again"), std::string::npos);
}

TEST_F(StoreRetry, AStoreHeldByAnotherCopyOfTheGameIsNeverWrittenOver) {
    StoreOfAPlayer();
    // The other copy holds its store as the game does, and saves its own progress.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                           "UPDATE prefs SET ival = 99 WHERE key = 'Gold'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);

    EXPECT_FALSE(PreferenceStore::Open(file));
    PreferenceStore::SetInt("Gold", 52);
    sqlite3_close(other);  // the other copy quits
    engine::Time::BeginFrame(10);
    EXPECT_FALSE(PreferenceStore::Save()) << "this run does not know what the other one kept";
    PreferenceStore::Close();

    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 99) << "the other copy's progress stands";
}

TEST_F(StoreRetry, AStoreThatAnotherCopyWroteMeanwhileIsLeftToIt) {
    StoreOfAPlayer();
    disk->RefuseWrites(true);
    EXPECT_FALSE(PreferenceStore::Open(file));
    Play();
    EXPECT_FALSE(PreferenceStore::Save());

    // The folder takes writes again, and another copy of the game plays on it and quits.
    GiveWritesBack(*disk);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET ival = 99 WHERE key = 'Gold'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    engine::Time::BeginFrame(10);
    EXPECT_FALSE(PreferenceStore::Save()) << "this run no longer knows what the store holds";
    EXPECT_NE(engine::Log::Recent().find("E preference store: the store was written by someone else"),
              std::string::npos);
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 99) << "the other copy's progress stands";
    EXPECT_EQ(PreferenceStore::GetString("ManorLandTime_3"), "2026/12/23 09:05:07");
}

}  // namespace
