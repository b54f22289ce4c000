// A store in trouble: a file that is no store of ours is kept aside and a fresh store
// begins; a store that cannot be written is read as far as it can be and the run goes on
// in memory. Either way the player is told and nothing stored is thrown away; saves that
// fail later are told as they begin to fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestDisk.h"

namespace {

using engine::PreferenceStore;
using engine::StoreNotice;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class StoreTrouble : public ::testing::Test {
public:
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        engine::Clock::SetFixed(engine::DateTime::FromCivil(2026, 12, 24, 9, 30, 5));
        folder = fs::temp_directory_path() / ("lineup_store_trouble_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "preferences.sqlite";
        how.clear();
        mounted = limited = false;
    }
    void TearDown() override {
        PreferenceStore::OpenInMemory();
        readOnly.reset();
        if (mounted) umount2(folder.c_str(), MNT_DETACH);
        if (limited) setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        engine::Clock::UseSystem();
        engine::Log::ClearRecent();
    }

    // A store as the game leaves it: gold 37, the agreement accepted, a saved board.
    void StoreOfAPlayer() {
        ASSERT_TRUE(PreferenceStore::Open(file.string()));
        PreferenceStore::SetInt("Gold", 37);
        PreferenceStore::SetInt("qx_kolu_lisence_accept", 1);
        for (int i = 0; i < 60; ++i)
            PreferenceStore::SetString("ManorLandTime_" + std::to_string(i),
                                       std::string(120, static_cast<char>('a' + i % 26)));
        PreferenceStore::Close();
    }

    // The same, by a run that was killed after its save: the recent saves are in the log beside the file.
    void StoreOfAPlayerKilledAfterASave() {
        PreferenceStore::OpenInMemory();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            bool ok = PreferenceStore::Open(file.string());
            PreferenceStore::SetInt("Gold", 37);
            PreferenceStore::SetInt("qx_kolu_lisence_accept", 1);
            _exit(ok && PreferenceStore::Save() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    }

    // False (and the case is skipped) where the machine allows no way to refuse writes.
    bool MakeFolderReadOnly() {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
        how = readOnly->how();
        return !how.empty();
    }

    // A disk with no room to grow the store: a tiny memory file system filled up, or where
    // mounting is not allowed, a limit on the size of every file this process writes.
    bool MakeTinyDisk() {
        if (ReadOnlyFolder::OwnMountNamespace() && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0) {
            mounted = true;
            how = "a 256 KiB file system";
            return true;
        }
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        limited = true;
        how = "a limit on file sizes";
        return true;
    }
    void FillTheDisk() {
        if (limited) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
            rlimit tight = oldLimit;
            tight.rlim_cur = static_cast<rlim_t>(std::max(fs::file_size(file), uintmax_t{16384}));
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
            return;
        }
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    }
    void MakeRoom() {
        if (limited)
            setrlimit(RLIMIT_FSIZE, &oldLimit);
        else
            fs::remove(folder / "filler");
    }

    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
        return found;
    }

    fs::path folder, file;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::string how;
    bool mounted = false, limited = false;
    rlimit oldLimit{};
};

// What each kind of trouble leaves the player with.
struct Case {
    const char* name;
    std::function<bool(StoreTrouble&)> make;  // false: this machine cannot make it
    bool opensWritable;                       // the store can be written after opening
    StoreNotice playerIsTold;                 // the notice the next screen shows
    std::optional<int> gold;                  // what "Gold" reads after opening (nothing: absent, a fresh store)
    bool keptAside;                           // the damaged file is kept under a new name, byte for byte
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"random bytes",
         [](StoreTrouble& t) {
             std::mt19937 random(7);
             std::string noise(5000, '\0');
             for (char& byte : noise) byte = static_cast<char>(random());
             WriteBytes(t.file, noise);
             return true;
         },
         true, StoreNotice::StartedAfresh, std::nullopt, true},
        {"truncated to half",
         [](StoreTrouble& t) {
             t.StoreOfAPlayer();
             fs::resize_file(t.file, fs::file_size(t.file) / 2 + 100);
             return true;
         },
         true, StoreNotice::StartedAfresh, std::nullopt, true},
        {"another program's tables",
         [](StoreTrouble& t) {
             RunSql(t.file, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 37)");
             return true;
         },
         true, StoreNotice::StartedAfresh, std::nullopt, true},
        {"a preference table with other columns",
         [](StoreTrouble& t) {
             RunSql(t.file, "CREATE TABLE prefs (name TEXT, value TEXT); INSERT INTO prefs VALUES ('Gold', '37')");
             return true;
         },
         true, StoreNotice::StartedAfresh, std::nullopt, true},
        {"read-only folder",
         [](StoreTrouble& t) {
             t.StoreOfAPlayer();
             return t.MakeFolderReadOnly();
         },
         false, StoreNotice::CannotSave, 37, false},
        {"read-only folder after a killed run",
         [](StoreTrouble& t) {
             t.StoreOfAPlayerKilledAfterASave();
             return t.MakeFolderReadOnly();
         },
         false, StoreNotice::CannotSave, 37, false},
    };
    return cases;
}

TEST_F(StoreTrouble, EachTroubleKeepsWhatCanBeKeptAndTellsThePlayerOnce) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.make(*this)) {
            std::cout << "[ SKIPPED  ] " << c.name << ": writes cannot be refused on this machine\n";
            continue;
        }
        if (!how.empty()) std::cout << "[   INFO   ] " << c.name << ": " << how << "\n";
        PreferenceStore::OpenInMemory();
        engine::Log::ClearRecent();
        const std::string before = Bytes(file);

        EXPECT_EQ(PreferenceStore::Open(file.string()), c.opensWritable);
        EXPECT_EQ(PreferenceStore::TakeNotice(), c.playerIsTold);
        EXPECT_EQ(PreferenceStore::TakeNotice(), StoreNotice::None) << "told once";
        EXPECT_NE(engine::Log::Recent().find("E preference store: "), std::string::npos) << "and logged";
        if (c.gold) {
            EXPECT_EQ(PreferenceStore::GetInt("Gold", 10), *c.gold);
            EXPECT_EQ(PreferenceStore::GetInt("qx_kolu_lisence_accept", 0), 1);
        } else {
            EXPECT_FALSE(PreferenceStore::HasKey("Gold"));
        }

        const std::vector<fs::path> aside = KeptAside();
        if (c.keptAside) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(aside[0].filename(), "preferences.sqlite.damaged-20261224-093005");
            EXPECT_TRUE(Bytes(aside[0]) == before) << "kept byte for byte";
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(Bytes(file) == before) << "a store that cannot be written is left as it was";
        }

        // The run goes on: what is written shows at once, and lasts where the disk allows.
        PreferenceStore::SetInt("Gold", 52);
        EXPECT_EQ(PreferenceStore::Save(), c.opensWritable);
        EXPECT_EQ(PreferenceStore::GetInt("Gold"), 52);
        PreferenceStore::Close();
        if (!c.opensWritable) continue;
        ASSERT_TRUE(PreferenceStore::Open(file.string())) << "the fresh store opens cleanly next time";
        EXPECT_EQ(PreferenceStore::GetInt("Gold"), 52);
        EXPECT_EQ(PreferenceStore::TakeNotice(), StoreNotice::None);
    }
}

TEST_F(StoreTrouble, AFullDiskKeepsTheRunInMemoryTellsOnceAndSavesWhenThereIsRoomAgain) {
    ASSERT_TRUE(MakeTinyDisk());
    std::cout << "[   INFO   ] full disk: " << how << "\n";
    StoreOfAPlayer();
    ASSERT_TRUE(PreferenceStore::Open(file.string()));
    FillTheDisk();
    engine::Log::ClearRecent();

    PreferenceStore::SetInt("Gold", 52);
    PreferenceStore::SetString("SaveMap_Classic9x9", std::string(60000, '1'));
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 52) << "the run plays on with what it has";
    EXPECT_TRUE(PreferenceStore::HasPendingWrites());
    EXPECT_EQ(PreferenceStore::TakeNotice(), StoreNotice::CannotSave);
    EXPECT_EQ(PreferenceStore::TakeNotice(), StoreNotice::None);
    const std::string& log = engine::Log::Recent();
    const std::string line = "E preference store: save failed";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(line, first + line.size()), std::string::npos) << "one log line, not one per save";

    MakeRoom();
    EXPECT_TRUE(PreferenceStore::Save()) << "the next save tries again";
    EXPECT_FALSE(PreferenceStore::HasPendingWrites());
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file.string()));
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 52);
    EXPECT_EQ(PreferenceStore::GetString("SaveMap_Classic9x9").size(), 60000u);
    EXPECT_EQ(PreferenceStore::GetString("ManorLandTime_3"), std::string(120, 'd'));
}

TEST_F(StoreTrouble, AFailedSaveIsToldWhenItHappensOnceForEachSpellOfFailures) {
    TestDisk disk(folder);
    ASSERT_TRUE(PreferenceStore::Open(file.string()));
    int raised = 0;
    engine::OwnerToken listening;  // the counter goes with the test
    PreferenceStore::OnNotice().Connect(listening, [&] { ++raised; });
    engine::Time::Reset();
    auto saveATurn = [turn = 0]() mutable {
        PreferenceStore::SetInt("SaveScore_Classic9x9", ++turn);
        return PreferenceStore::Save();
    };
    // Each step: what the disk does, the saves made then, and what the player is told.
    struct Step {
        const char* what;
        std::function<void()> disk;
        double secondsLater;
        int saves;
        bool saved;
        int noticesRaised;  // how often the store calls for its notice to be shown
        StoreNotice told;
    };
    const std::vector<Step> steps = {
        {"the disk begins to refuse writes", [&] { disk.RefuseWrites(true); }, 0, 5, false, 1, StoreNotice::CannotSave},
        {"it goes on refusing for a while", [] {}, 20, 5, false, 0, StoreNotice::None},
        {"it takes writes again", [&] { disk.RefuseWrites(false); }, 1, 1, true, 0, StoreNotice::None},
        {"it refuses again", [&] { disk.RefuseWrites(true); }, 1, 3, false, 1, StoreNotice::CannotSave},
        {"and goes on refusing past a minute", [] {}, 61, 2, false, 1, StoreNotice::CannotSave},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.disk();
        engine::Time::BeginFrame(static_cast<float>(step.secondsLater));
        raised = 0;
        for (int save = 0; save < step.saves; ++save) EXPECT_EQ(saveATurn(), step.saved);
        EXPECT_EQ(raised, step.noticesRaised);
        EXPECT_EQ(PreferenceStore::TakeNotice(), step.told);
        EXPECT_EQ(PreferenceStore::TakeNotice(), StoreNotice::None);
        EXPECT_EQ(PreferenceStore::SavingNow(), step.saved ? engine::Saving::Saved : engine::Saving::Failing);
    }
    PreferenceStore::Close();  // while its disk is there
}

TEST_F(StoreTrouble, AnIntegerRowHoldingTextReadsTheDefaultWithAWarning) {
    StoreOfAPlayer();
    RunSql(file, "UPDATE prefs SET ival = 'lots' WHERE key = 'Gold'");
    ASSERT_TRUE(PreferenceStore::Open(file.string()));
    EXPECT_EQ(PreferenceStore::TakeNotice(), StoreNotice::None);
    EXPECT_EQ(PreferenceStore::GetInt64("Gold", 10), 10);
    EXPECT_NE(engine::Log::Recent().find("preference Gold is not an integer"), std::string::npos);
    EXPECT_EQ(PreferenceStore::GetInt("qx_kolu_lisence_accept"), 1);
}

}  // namespace
