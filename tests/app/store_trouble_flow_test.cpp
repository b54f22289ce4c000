// The player's progress when the data folder is in trouble during play: what was earned
// while the folder refused writes reaches the disk once it takes them again, and a save that
// fails is told when it fails, over whatever is on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RoundBot.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "support/TestDisk.h"
#include "support/TestGame.h"

using namespace round_support;

namespace {
namespace fs = std::filesystem;

const std::string kPack2 = "UI_Shop/BG/Recharge/Pack_2/Price";  // 330 gold for 30 yuan
const std::string kCannotSave = "无法保存进度…";

// The failure toast's text as the dump shows it; empty while none shows.
std::string Toast(TestGame& game) {
    const nlohmann::json texts = game.Dump()["texts"];
    return texts.contains("Toast/Text") ? texts["Toast/Text"].get<std::string>() : std::string();
}

fs::path FreshFolder(const char* name) {
    const fs::path folder = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A player who accepted the agreement and holds 37 gold.
void PlayerWith37Gold(const fs::path& folder) {
    TestGame game(TestGame::Setup::InFolder(folder));
    game.AcceptAgreementAndLogIn();
    GameSave::Instance().SetGold(37);
}

struct Ending {
    const char* name;
    std::function<void(TestGame&)> end;  // once the folder takes writes again
    int packsBought;                     // by the end
};

TEST(StoreTroubleFlow, GoldBoughtWhileTheFolderRefusedWritesIsKeptOnceItTakesThemAgain) {
    const std::vector<Ending> endings = {
        {"a clean quit", [](TestGame& game) { game.Restart(); }, 1},
        {"a later purchase, then killed",
         [](TestGame& game) {
             game.Advance(5);
             game.Tap(kPack2);
             game.Kill();
         },
         2},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const fs::path folder = FreshFolder("lineup-store-retry-flow");
        PlayerWith37Gold(folder);
        TestDisk disk(folder);
        disk.RefuseWrites(true);
        TestGame game(TestGame::Setup::InFolder(folder));
        game.ReportLogin();
        game.Tap("UI_Lobby/BG/SkinShopBtn");
        game.Tap(kPack2);
        EXPECT_EQ(GameSave::Instance().Gold(), 37 + 330);

        disk.RefuseWrites(false);
        ending.end(game);
        game.ReportLogin();
        EXPECT_EQ(GameSave::Instance().Gold(), 37 + 330 * ending.packsBought);
        game.Tap("UI_Lobby/BG/SkinShopBtn");
        EXPECT_EQ(game.Dump()["shop"]["spent"], 30 * ending.packsBought);
        fs::remove_all(folder);
    }
}

TEST(StoreTroubleFlow, ASaveThatFailsInARoundIsToldAtOnceAndAgainOnlyWhenItFailsAfresh) {
    const fs::path folder = FreshFolder("lineup-store-told-in-round");
    TestDisk disk(folder);
    TestGame game(TestGame::Setup::InFolder(folder));
    StartMode(game, "Classic9x9Btn");
    auto playATurn = [&] {
        bool moved = false;
        for (int attempt = 0; attempt < 20 && !moved; ++attempt) moved = round_bot::MakeMove(game.app().scene());
        ASSERT_TRUE(moved);
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 8));
    };
    // Each step: what the disk does, then a turn played, and what the player sees after it.
    struct Step {
        const char* what;
        std::function<void()> disk;
        double secondsBefore;  // played before the turn
        std::string toast;
        const char* saving;  // as the dump tells it
    };
    const std::vector<Step> steps = {
        {"the disk begins to refuse writes", [&] { disk.RefuseWrites(true); }, 0, kCannotSave, "failing"},
        {"a turn later, while it still refuses", [] {}, 3, "", "failing"},
        {"it takes writes again", [&] { disk.RefuseWrites(false); }, 3, "", "ok"},
        {"it refuses once more", [&] { disk.RefuseWrites(true); }, 3, kCannotSave, "failing"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.disk();
        game.Advance(step.secondsBefore);
        playATurn();
        EXPECT_EQ(Toast(game), step.toast);
        EXPECT_EQ(game.Dump()["saving"], step.saving);
        EXPECT_TRUE(game.IsOpen("UI_Game")) << "told over the round";
    }
    disk.RefuseWrites(false);
    game.Restart();
    fs::remove_all(folder);
}

TEST(StoreTroubleFlow, APurchaseThatIsNotSavedSaysSoBesideThePaymentsSuccessEveryTime) {
    const fs::path folder = FreshFolder("lineup-store-told-in-shop");
    TestDisk disk(folder);
    TestGame game(TestGame::Setup::InFolder(folder));
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/SkinShopBtn");
    disk.RefuseWrites(true);
    for (int purchase = 1; purchase <= 2; ++purchase) {
        SCOPED_TRACE("purchase " + std::to_string(purchase));
        game.Tap(kPack2);
        EXPECT_EQ(game.TextAt("UI_Shop/BG/CZTiShiUI/BG/ContextText"), "充值成功!") << "the payment went through";
        EXPECT_EQ(Toast(game), kCannotSave) << "and the player learns that it is not saved";
        EXPECT_EQ(game.Dump()["saving"], "failing");
        EXPECT_EQ(GameSave::Instance().Gold(), 10 + 330 * purchase) << "the gold is there for this run";
        game.Advance(3);
        EXPECT_EQ(Toast(game), "");
    }
    game.Restart();  // the quit's save fails too: the next run starts from what the disk has
    game.ReportLogin();
    EXPECT_EQ(GameSave::Instance().Gold(), 10);
    disk.RefuseWrites(false);
    game.Restart();
    fs::remove_all(folder);
}

}  // namespace
