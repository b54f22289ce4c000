#pragma once
// The screens a player reaches, each with the taps that open it from a first start; the
// layout tests walk this table at several window sizes and in every language of assets/Texts, one test case
// for each language and size (named ScreenMatrix/..., so that a run can leave them out).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameControl.h"
#include "board/GameDefine.h"
#include "board/PlayedChallenge.h"
#include "persist/BuildSettings.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "props/PropManager.h"
#include "support/TestGame.h"
#include "support/TextLanguages.h"
#include "ui/UIManager.h"
#include "ui/UI_QuitConfirm.h"

namespace screen_cases {

struct ScreenCase {
    const char* name;    // names the case in failure messages
    const char* screen;  // the open screen whose controls are checked
    std::function<void(TestGame&)> open;
};

inline void LogIn(TestGame& game) {
    game.AcceptAgreementAndLogIn();
    game.Advance(3);  // the health notice goes
}

inline void Lobby(TestGame& game, const std::string& button) {
    LogIn(game);
    game.Tap("UI_Lobby/BG/" + button);
    game.Advance(0.5);
}

inline void About(TestGame& game) {
    Lobby(game, "SettingBtn");
    game.Tap("UI_Setting/BG/AboutBtn");
}

// Opens the licences turned to the page-th from the first.
inline std::function<void(TestGame&)> LicencesAt(int page) {
    return [page](TestGame& game) {
        About(game);
        game.Tap("UI_About/BG/LicencesBtn");
        for (int turned = 1; turned < page; ++turned) game.Tap("UI_Licences/BG/BtnRightPage");
    };
}

inline std::string RoundScreen() { return UIManager::Instance()->GameScreenName(); }

inline void InRound(TestGame& game, const std::string& modeButton = "Classic9x9Btn") {
    Lobby(game, modeButton);
    game.Advance(1);
}

// Taps the first ball on the board, row by row from the top.
inline void TapSomeBall(TestGame& game) {
    const nlohmann::json rows = game.Dump()["board"]["colour"];
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x].get<int>() >= 0) {
                std::string error;
                EXPECT_TRUE(GameControl::TapCell(game.app().scene(), x, y, error)) << error;
                return;
            }
    ADD_FAILURE() << "the board holds no ball";
}

inline const ScreenCase kScreens[] = {
    {"login", "UI_LoginPage", [](TestGame&) {}},
    {"lobby", "UI_Lobby", LogIn},
    {"settings", "UI_Setting", [](TestGame& game) { Lobby(game, "SettingBtn"); }},
    {"language list", "UI_Language",
     [](TestGame& game) {
         Lobby(game, "SettingBtn");
         game.Tap("UI_Setting/BG/LanguageBtn");
     }},
    {"about", "UI_About", About},
    {"licences", "UI_Licences", LicencesAt(1)},
    {"licences, page 2", "UI_Licences", LicencesAt(2)},
    {"licences, page 3", "UI_Licences", LicencesAt(3)},
    {"licences, page 4", "UI_Licences", LicencesAt(4)},
    {"licences, page 5", "UI_Licences", LicencesAt(5)},
    {"licences, page 6", "UI_Licences", LicencesAt(6)},
    {"licences, page 7", "UI_Licences", LicencesAt(7)},
    {"licences, page 8", "UI_Licences", LicencesAt(8)},
    {"licences, page 9", "UI_Licences", LicencesAt(9)},
    {"licences, page 10", "UI_Licences", LicencesAt(10)},
    {"licences, page 11", "UI_Licences", LicencesAt(11)},
    {"licences, page 12", "UI_Licences", LicencesAt(12)},
    // Reached only with the developer switch on (--set developerTools=1).
    {"developer tools", "UI_DevTools",
     [](TestGame& game) {
         BuildSettings::Override("developerTools", "1");
         About(game);
         game.Tap("UI_About/BG/DevToolsBtn");
     }},
    {"help", "UI_Help", [](TestGame& game) { Lobby(game, "HelpBtn"); }},
    {"help, special balls", "UI_Help",
     [](TestGame& game) {
         Lobby(game, "HelpBtn");
         game.Tap("UI_Help/BG/BtnLeftPage");  // the first page turns back to the last
     }},
    {"sign-in", "UI_SignIn", [](TestGame& game) { Lobby(game, "SignBtn"); }},
    {"sign-in's reward", "UI_Reward",
     [](TestGame& game) {
         Lobby(game, "SignBtn");
         game.Tap("UI_SignIn/BG/Week_1");
     }},
    {"sign-in, signed", "UI_SignIn",
     [](TestGame& game) {
         Lobby(game, "SignBtn");
         game.Tap("UI_SignIn/BG/Week_1");
         game.Advance(0.5);
         game.Tap("UI_Reward/BG/btn_getReward");
     }},
    {"leaderboard", "UI_Leaderboard", [](TestGame& game) { Lobby(game, "RankBtn"); }},
    {"podium, waiting for the host", "UI_Rank",
     [](TestGame& game) {
         Lobby(game, "RankBtn");
         game.Tap("UI_Leaderboard/BG/FriendsBtn");
     }},
    {"podium", "UI_Rank",
     [](TestGame& game) {
         Lobby(game, "RankBtn");
         game.Tap("UI_Leaderboard/BG/FriendsBtn");
         game.Host("getWxSettingSuccess", R"({"scope.WxFriendInteraction":true})");
     }},
    {"friends permission", "UI_Prompt",
     [](TestGame& game) {
         Lobby(game, "RankBtn");
         game.Tap("UI_Leaderboard/BG/FriendsBtn");
         game.Host("getWxSettingSuccess", R"({"scope.WxFriendInteraction":false})");
     }},
    {"farm", "UI_Manor", [](TestGame& game) { Lobby(game, "ManorBtn"); }},
    {"seed store", "UI_Manor",
     [](TestGame& game) {
         Lobby(game, "ManorBtn");
         game.Tap("UI_Manor/BG/SeedStoreBtn");
     }},
    {"seed purchase", "UI_Manor",
     [](TestGame& game) {
         Lobby(game, "ManorBtn");
         game.Tap("UI_Manor/BG/SeedStoreBtn");
         game.Tap("UI_Manor/BG/SeedStore/BG/SeedGetBtn_0");
     }},
    {"seed won in play", "UI_Manor",
     [](TestGame& game) {
         Lobby(game, "ManorBtn");
         game.Tap("UI_Manor/BG/SeedStoreBtn");
         game.Tap("UI_Manor/BG/SeedStore/BG/SeedGetBtn_3");
     }},
    {"shop", "UI_Shop", [](TestGame& game) { Lobby(game, "SkinShopBtn"); }},
    {"reward", "UI_Reward",
     [](TestGame& game) {
         LogIn(game);
         game.Tap("UI_Lobby/BG/FreeGoldBtn");
         game.Host("watchVideoComplete");
     }},
    {"reward, doubled", "UI_Reward",
     [](TestGame& game) {
         LogIn(game);
         game.Tap("UI_Lobby/BG/FreeGoldBtn");
         game.Host("watchVideoComplete");
         game.Advance(0.5);
         game.Tap("UI_Reward/BG/btn_video");
         game.Host("watchVideoComplete");
     }},
    {"round", "UI_Game", [](TestGame& game) { InRound(game); }},
    {"special round", "UI_Game", [](TestGame& game) { InRound(game, "SpecialBtn"); }},
    {"pause", "UI_Pause",
     [](TestGame& game) {
         InRound(game);
         game.Tap(RoundScreen() + "/BG/PauseBtn");
     }},
    {"restart confirmation", "UI_Pause",
     [](TestGame& game) {
         InRound(game);
         game.Tap(RoundScreen() + "/BG/PauseBtn");
         game.Advance(0.5);
         game.Tap("UI_Pause/BG/RestartBtn");
     }},
    {"continue prompt", "UI_LoadTips",
     [](TestGame& game) {
         InRound(game);
         game.Tap(RoundScreen() + "/BG/PauseBtn");
         game.Advance(0.5);
         game.Tap("UI_Pause/BG/SaveBtn");
         game.Advance(1);
         game.Tap("UI_Lobby/BG/Classic9x9Btn");
     }},
    {"level up", "UI_Upgrade",
     [](TestGame& game) {
         InRound(game);
         UIManager::Instance()->GetUI("UI_Upgrade", true);
     }},
    {"level up, reward doubled", "UI_Upgrade",
     [](TestGame& game) {
         InRound(game);
         UIManager::Instance()->GetUI("UI_Upgrade", true);
         game.Advance(0.5);
         game.Tap("UI_Upgrade/BG/ShareBtn");
         game.Host("watchVideoComplete");
     }},
    {"game over", "UI_GameOver",
     [](TestGame& game) {
         InRound(game);
         UIManager::Instance()->GetUI("UI_GameOver", true);
     }},
    // The round's one revival was spent before it was lost again.
    {"game over, revival spent", "UI_GameOver",
     [](TestGame& game) {
         InRound(game);
         GameSave::Instance().SetReliveState(static_cast<int>(GameDefine::model) - 1, 2);
         UIManager::Instance()->GetUI("UI_GameOver", true);
     }},
    // The desktop host's question before the game is left, as the lobby's back key opens it.
    {"quit question", "UI_QuitConfirm",
     [](TestGame& game) {
         LogIn(game);
         UI_QuitConfirm::Ask({});
     }},
    {"challenge code", "UI_Challenge", [](TestGame& game) { Lobby(game, "ChallengeBtn"); }},
    // The longest reading: a code without a score to beat.
    {"challenge code, read", "UI_Challenge",
     [](TestGame& game) {
         Lobby(game, "ChallengeBtn");
         game.Type(ChallengeCode::Format({GameModel::Classic7x7, 12345, std::nullopt}));
     }},
    {"challenge code, refused", "UI_Challenge",
     [](TestGame& game) {
         Lobby(game, "ChallengeBtn");
         game.Type("0000-0000-0000-00000");
     }},
    // A challenge lost by the most a score can lose by.
    {"game over, a challenge", "UI_GameOver",
     [](TestGame& game) {
         InRound(game);
         PlayedChallenge::Set(ChallengeCode::Round{GameModel::Classic9x9, 1, GameLimits::kMaxScore});
         UIManager::Instance()->GetUI("UI_GameOver", true);
     }},
    {"palette chooser", "UI_PalettePanel",
     [](TestGame& game) {
         InRound(game);
         PropManager::Instance()->SetTempPropCount({0, 0, 1});
         game.Tap(RoundScreen() + "/BG/Prop/PalletProp");
         TapSomeBall(game);
     }},
};

// The screen a case checks, by the name it is open under.
inline std::string ScreenName(const ScreenCase& c) {
    return std::string(c.screen) == "UI_Game" ? RoundScreen() : c.screen;
}

struct WindowSize {
    int width, height;
};

// The shapes people hold a phone or a tablet in, and a landscape window: 16:9, 19.5:9, 20:9,
// 4:3 and a 1920 × 1080 desktop.
inline constexpr WindowSize kShapes[] = {{750, 1334}, {1170, 2532}, {1080, 2400}, {1536, 2048}, {1920, 1080}};

// One language at one window size: a case of the layout tests' matrix.
struct Window {
    std::string language;
    WindowSize size;
};

// Every language (every table of assets/Texts) at each of the sizes, for a parameterised test.
inline std::vector<Window> InEveryLanguage(const std::vector<WindowSize>& sizes) {
    std::vector<Window> windows;
    for (const std::string& language : text_languages::All())
        for (const WindowSize size : sizes) windows.push_back({language, size});
    return windows;
}

// Names a test case by its window, as gtest allows: "zh_Hans_1170x2532".
inline std::string WindowName(const ::testing::TestParamInfo<Window>& info) {
    std::string name = info.param.language + "_" + std::to_string(info.param.size.width) + "x" +
                       std::to_string(info.param.size.height);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

inline void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }
inline void PrintTo(const Window& window, std::ostream* out) {
    *out << window.language << " at " << window.size.width << "x" << window.size.height;
}

// Opens every screen of the table in one language at one window size, each from a first
// start, and hands the open game to check(game, screen case, language, size); a failure names
// the screen, the language and the size.
template <class Check>
void ForEachScreenIn(const Window& window, Check check) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(std::string(c.name) + " in " + window.language + " at " + std::to_string(window.size.width) + "x" +
                     std::to_string(window.size.height));
        TestGame::Setup setup = TestGame::Setup::Window(window.size.width, window.size.height);
        setup.settings["language"] = window.language;
        TestGame game(setup);
        c.open(game);
        game.Advance(0.5);  // panels have scaled in
        check(game, c, window.language, window.size);
    }
}

}  // namespace screen_cases
