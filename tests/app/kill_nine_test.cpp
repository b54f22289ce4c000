// The real game killed with SIGKILL the moment a screen has confirmed something the player now
// owns (seeds bought, a harvest, a sign-in, a gold pack, a skin): the next start has all of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScriptedGame.h"

namespace {

const std::string kFarm = "tap UI_Manor/BG/";

// What the player owns, as the dump tells it.
nlohmann::json Owned(const nlohmann::json& dump) {
    nlohmann::json farm = nlohmann::json::array();
    for (const auto& plot : dump["farm"]) farm.push_back({plot["state"], plot["seed"]});
    return {{"gold", dump["gold"]},
            {"farm", farm},
            {"farm_level", dump["farm_level"]},
            {"farm_exp", dump["farm_exp"]},
            {"farm_seeds", dump["farm_seeds"]},
            {"sign_in", dump["sign_in"]},
            {"skins", dump["skins"]}};
}

class KilledGame : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(dataDir); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Starts the game, plays `script`, reads what it confirmed and kills it at once; then the
    // next start is asked what the player owns.
    nlohmann::json PlayAndKill(const std::string& script) {
        nlohmann::json confirmed;
        {
            ScriptedGame game(dataDir);
            EXPECT_TRUE(game.started());
            game.Send(script);
            confirmed = game.Dump();
            game.Signal(SIGKILL);
            EXPECT_TRUE(confirmed.is_object()) << "the script stopped before its dump";
            const int status = game.Wait();
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        ScriptedGame next(dataDir);
        EXPECT_TRUE(next.started());
        next.Send("wait 1.2\n");
        nlohmann::json after = next.Dump();
        next.Send("quit\n");
        next.Wait();
        if (!confirmed.is_object() || !after.is_object()) return nlohmann::json::object();
        EXPECT_EQ(Owned(after), Owned(confirmed));
        return after;
    }

    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("lineup-kill-" + std::to_string(getpid()));
};

}  // namespace

TEST_F(KilledGame, NothingConfirmedIsLost) {
    const std::string logIn =
        "tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select\n"
        "tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept\n"
        "wait 1.2\n";
    const std::string again = "wait 1.2\n";

    {
        SCOPED_TRACE("seeds bought");
        const nlohmann::json after = PlayAndKill(
            logIn + "tap UI_Lobby/BG/ManorBtn\n" + kFarm + "SeedStoreBtn\n" + kFarm + "SeedStore/BG/SeedGetBtn_0\n" +
            kFarm + "BuySeed/BG/canBuyPanel/MoreBtn\n" + kFarm + "BuySeed/BG/canBuyPanel/SureBtn\n");
        EXPECT_EQ(after["farm_seeds"], (nlohmann::json{2, 0, 0, 0}));
        EXPECT_EQ(after["gold"], 4);
    }
    {
        SCOPED_TRACE("a harvest");
        const nlohmann::json after =
            PlayAndKill(again + "tap UI_Lobby/BG/ManorBtn\n" + kFarm + "Land_0\n" + kFarm +
                        "SeedStore/BG/SeedUseBtn_0\nclock 6.1\nwait 1.1\n" + kFarm + "Land_0\n");
        EXPECT_EQ(after["farm"][0]["state"], 0);
        EXPECT_EQ(after["farm_exp"], 100);
        EXPECT_EQ(after["gold"], 9);
        EXPECT_EQ(after["farm_seeds"], (nlohmann::json{1, 0, 0, 0}));
    }
    {
        SCOPED_TRACE("a sign-in");
        const nlohmann::json after = PlayAndKill(again + "tap UI_Lobby/BG/SignBtn\ntap UI_SignIn/BG/Week_1\n");
        EXPECT_EQ(after["sign_in"], (nlohmann::json{{"slot", 0}, {"signed_today", true}}));
        EXPECT_EQ(after["gold"], 24);
    }
    {
        SCOPED_TRACE("a gold pack and a skin");
        const nlohmann::json after = PlayAndKill(again +
                                                 "tap UI_Lobby/BG/SkinShopBtn\n"
                                                 "tap UI_Shop/BG/Recharge/Pack_2/Price\n"
                                                 "tap UI_Shop/BG/Skins/Skin_1/Price\n");
        EXPECT_EQ(after["skins"]["owned"], (nlohmann::json{0, 1}));
        EXPECT_GT(after["gold"].get<int>(), 24);
    }
}
