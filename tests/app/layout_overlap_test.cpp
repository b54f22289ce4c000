// Every screen at the phone sizes the game is laid out for: no two sibling controls (texts,
// and buttons a finger can reach) cover each other, as the state dump reports them in pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TestGame.h"
#include "ui/UIManager.h"

namespace {

struct Rect {
    std::string path;
    long left, top, width, height;
};

// How far two rectangles overlap, in pixels each way; a shared edge is no overlap.
long Overlap(const Rect& a, const Rect& b) {
    const long x = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long y = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return x > 0 && y > 0 ? std::min(x, y) : 0;
}

std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

struct ScreenCase {
    const char* screen;
    std::function<void(TestGame&)> open;
};

void LogIn(TestGame& game) {
    game.AcceptAgreementAndLogIn();
    game.Advance(3);  // the health notice goes
}

void InRound(TestGame& game) {
    LogIn(game);
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(1);
}

const ScreenCase kScreens[] = {
    {"UI_LoginPage", [](TestGame&) {}},
    {"UI_Lobby", LogIn},
    {"UI_Setting", [](TestGame& game) { LogIn(game), game.Tap("UI_Lobby/BG/SettingBtn"); }},
    {"UI_Help", [](TestGame& game) { LogIn(game), game.Tap("UI_Lobby/BG/HelpBtn"); }},
    {"UI_SignIn", [](TestGame& game) { LogIn(game), game.Tap("UI_Lobby/BG/SignBtn"); }},
    {"UI_Leaderboard", [](TestGame& game) { LogIn(game), game.Tap("UI_Lobby/BG/RankBtn"); }},
    {"UI_Reward",
     [](TestGame& game) {
         LogIn(game);
         game.Tap("UI_Lobby/BG/FreeGoldBtn");
         game.Host("watchVideoComplete");
     }},
    {"UI_Pause",
     [](TestGame& game) {
         InRound(game);
         game.Tap("UI_" + std::string(UIManager::Instance()->g_bIsLongScreen ? "Game_Long" : "Game") + "/BG/PauseBtn");
     }},
    {"UI_GameOver",
     [](TestGame& game) {
         InRound(game);
         UIManager::Instance()->GetUI("UI_GameOver", true);
     }},
};

TEST(LayoutOverlap, NoTwoSiblingControlsOfAScreenCoverEachOther) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{750, 1334}, Size{540, 1170}, Size{1080, 2340}}) {
        for (const ScreenCase& c : kScreens) {
            SCOPED_TRACE(std::string(c.screen) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            TestGame game(TestGame::Setup::Window(size.width, size.height));
            c.open(game);
            game.Advance(0.5);  // panels have scaled in
            const nlohmann::json dump = game.Dump();
            ASSERT_NE(std::find(dump["screens"].begin(), dump["screens"].end(), c.screen), dump["screens"].end());
            std::map<std::string, std::vector<Rect>> siblings;
            const std::string prefix = std::string(c.screen) + "/";
            for (const auto& [path, r] : dump["rects"].items())
                if (path.rfind(prefix, 0) == 0)
                    siblings[Parent(path)].push_back({path, r[0].get<long>(), r[1].get<long>(), r[2].get<long>(), r[3].get<long>()});
            size_t checked = 0;
            for (const auto& [parent, rects] : siblings)
                for (size_t i = 0; i < rects.size(); ++i)
                    for (size_t j = i + 1; j < rects.size(); ++j, ++checked)
                        EXPECT_EQ(Overlap(rects[i], rects[j]), 0) << rects[i].path << " and " << rects[j].path;
            EXPECT_GT(checked, 0u) << "the screen shows controls side by side";
        }
    }
}

}  // namespace
