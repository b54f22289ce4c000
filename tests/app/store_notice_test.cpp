// What the player sees when the store on the device is in trouble: the first screen says
// so once, and the game plays on with whatever could be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestGame.h"

namespace {
namespace fs = std::filesystem;

const std::string kAgreement = "UI_LoginPage/obj_privaceAndAgreement";

// A player who accepted the agreement and holds 37 gold, in a folder of their own.
void PlayerWith37Gold(const fs::path& folder) {
    TestGame game(TestGame::Setup::InFolder(folder));
    game.AcceptAgreementAndLogIn();
    GameSave::Instance().SetGold(37);
}

struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;  // done to the data folder between two runs
    bool readOnly;                                // the folder refuses writes in the second run
    std::string toast;                            // what the login page shows
    bool agreementAgain;                          // the agreement must be accepted once more
    std::string gold;                             // the lobby's gold
};

TEST(StoreNotice, TheFirstScreenTellsThePlayerOnceAndThePlayGoesOn) {
    const std::vector<Case> cases = {
        {"random bytes in the store",
         [](const fs::path& folder) {
             std::mt19937 random(3);
             std::string noise(8192, '\0');
             for (char& byte : noise) byte = static_cast<char>(random());
             std::ofstream(folder / "preferences.sqlite", std::ios::binary | std::ios::trunc) << noise;
         },
         false, "存档已损坏，已重新开始", true, "10"},
        {"read-only data folder", [](const fs::path&) {}, true, "无法保存进度…", false, "37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::temp_directory_path() / ("lineup-store-notice-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        PlayerWith37Gold(folder);
        c.damage(folder);
        {
            std::unique_ptr<ReadOnlyFolder> readOnly;
            if (c.readOnly) {
                readOnly = std::make_unique<ReadOnlyFolder>(folder);
                if (readOnly->how().empty()) {
                    std::cout << "[ SKIPPED  ] " << c.name << ": writes cannot be refused on this machine\n";
                    readOnly.reset();
                    fs::remove_all(folder);
                    continue;
                }
            }
            TestGame game(TestGame::Setup::InFolder(folder));
            EXPECT_EQ(game.TextAt("Toast/Text"), c.toast);
            EXPECT_EQ(game.IsActive(kAgreement), c.agreementAgain);
            if (c.agreementAgain)
                game.AcceptAgreementAndLogIn();
            else
                game.ReportLogin();
            EXPECT_EQ(game.Dump()["screens"], nlohmann::json::array({"UI_Lobby"}));
            EXPECT_EQ(game.TextAt("UI_Lobby/BG/Gold/GoldValueText"), c.gold);
            game.Advance(3);
            EXPECT_FALSE(game.IsActive("Toast")) << "the notice goes away by itself";
            game.Tap("UI_Lobby/BG/SettingBtn");
            EXPECT_FALSE(game.IsActive("Toast")) << "and is not shown again on the next screen";
        }
        {
            // The run after, with the folder writable again, opens quietly.
            TestGame again(TestGame::Setup::InFolder(folder));
            EXPECT_EQ(again.TextAt("Toast/Text"), "");
            EXPECT_FALSE(again.IsActive(kAgreement)) << "the agreement accepted before lasted";
        }
        fs::remove_all(folder);
    }
}

}  // namespace
