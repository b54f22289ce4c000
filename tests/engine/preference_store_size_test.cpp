// The store on a small disk: however long a session, its file and its log of recent saves
// stay a small multiple of the data, so a folder of half a megabyte takes every save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/PreferenceStore.h"
#include "support/TestDisk.h"

namespace {

using engine::PreferenceStore;
namespace fs = std::filesystem;

constexpr uintmax_t kDisk = 512 * 1024;

// A turn's save as the game makes it: the board, its kinds and the preview rewritten, the
// score and the gold moved on.
void SaveATurn(int turn) {
    std::string board, kinds;
    for (int cell = 0; cell < 81; ++cell) {
        board += std::to_string((cell * 7 + turn) % 9 - 1) + (cell < 80 ? "," : "");
        kinds += std::to_string((cell + turn) % 3 - 1) + (cell < 80 ? "," : "");
    }
    PreferenceStore::Batch together;
    PreferenceStore::SetString("SaveMap_Classic9x9", board);
    PreferenceStore::SetString("SaveMapType_Classic9x9", kinds);
    PreferenceStore::SetString("SaveBall_Classic9x9", std::to_string(turn % 7) + ",3,5");
    PreferenceStore::SetInt("SaveScore_Classic9x9", turn * 10);
    PreferenceStore::SetInt("Gold", 10 + turn);
    PreferenceStore::Save();
}

TEST(StoreSize, ALongSessionOnAHalfMegabyteDiskSavesEveryTurn) {
    const fs::path folder = fs::temp_directory_path() / ("lineup_store_size_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "preferences.sqlite").string();
    {
        TestDisk disk(folder);
        disk.SetSize(kDisk);
        PreferenceStore::OpenInMemory();
        ASSERT_TRUE(PreferenceStore::Open(file));
        // The rest of a player's store, about 12 KiB: the farm, the four modes' records, settings.
        for (int key = 0; key < 120; ++key)
            PreferenceStore::SetString("Kept_" + std::to_string(key), std::string(80, 'k'));
        ASSERT_TRUE(PreferenceStore::Save());

        int failed = 0;
        for (int turn = 0; turn < 3000; ++turn) {
            SaveATurn(turn);
            if (PreferenceStore::HasPendingWrites() && ++failed == 1)
                ADD_FAILURE() << "turn " << turn << " was not saved";
        }
        EXPECT_EQ(failed, 0);
        std::cout << "[   INFO   ] the store's folder held at most " << disk.MostUsed() / 1024 << " KiB\n";
        EXPECT_LE(disk.MostUsed(), 160u * 1024) << "a small multiple of the data";
        PreferenceStore::Close();
    }
    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::GetInt("Gold"), 10 + 2999);
    PreferenceStore::OpenInMemory();
    fs::remove_all(folder);
}

}  // namespace
