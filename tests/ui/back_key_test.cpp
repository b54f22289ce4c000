// One back key on every screen a player reaches: it presses what closes the topmost part of
// the screen on top, and the game afterwards is exactly what a finger on that control leaves
// (the same screens, texts, buttons, sounds and store). A round with nothing over it pauses,
// the pause screen resumes, and only the lobby and the login page, with nothing over them, ask
// the host to leave.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "support/ScreenCases.h"
#include "support/TestGame.h"

namespace screen_cases {
// Failures name the screen case.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
}  // namespace screen_cases

namespace {
using screen_cases::ScreenCase;

// The back key there asks the host to leave the game (its exitGame) and closes nothing.
const std::string kLeaves;

// What one back key presses on each screen of the table, as the path a finger would tap.
struct BackCase {
    const char* screenCase;
    std::string presses;
};
const BackCase kBackCases[] = {
    {"login", kLeaves},
    {"lobby", kLeaves},
    {"settings", "UI_Setting/BG/CloseBtn"},
    {"language list", "UI_Language/BG/CloseBtn"},
    {"about", "UI_About/BG/CloseBtn"},
    {"licences", "UI_Licences/BG/CloseBtn"},
    {"licences, page 2", "UI_Licences/BG/CloseBtn"},
    {"licences, page 3", "UI_Licences/BG/CloseBtn"},
    {"licences, page 4", "UI_Licences/BG/CloseBtn"},
    {"licences, page 5", "UI_Licences/BG/CloseBtn"},
    {"licences, page 6", "UI_Licences/BG/CloseBtn"},
    {"licences, page 7", "UI_Licences/BG/CloseBtn"},
    {"licences, page 8", "UI_Licences/BG/CloseBtn"},
    {"licences, page 9", "UI_Licences/BG/CloseBtn"},
    {"licences, page 10", "UI_Licences/BG/CloseBtn"},
    {"licences, page 11", "UI_Licences/BG/CloseBtn"},
    {"licences, page 12", "UI_Licences/BG/CloseBtn"},
    {"developer tools", "UI_DevTools/BG/CloseBtn"},
    {"help", "UI_Help/GoBack"},
    {"help, special balls", "UI_Help/GoBack"},
    {"sign-in", "UI_SignIn/BG/CloseBtn"},
    {"sign-in's reward", "UI_Reward/BG/btn_close"},
    {"sign-in, signed", "UI_SignIn/BG/CloseBtn"},
    {"leaderboard", "UI_Leaderboard/BG/CloseBtn"},
    {"podium, waiting for the host", "UI_Rank/BG/btn_close"},
    {"podium", "UI_Rank/BG/btn_close"},
    {"friends permission", "UI_Prompt/BG/CancleBtn"},
    {"farm", "UI_Manor/CloseBtn"},
    {"seed store", "UI_Manor/BG/SeedStore/BG/GoBack"},
    {"seed purchase", "UI_Manor/BG/BuySeed/BG/CancleBtn"},
    {"seed won in play", "UI_Manor/BG/BuySeed/BG/CancleBtn"},
    {"shop", "UI_Shop/CloseBtn"},
    {"reward", "UI_Reward/BG/btn_close"},
    {"reward, doubled", "UI_Reward/BG/btn_close"},
    {"round", "UI_Game/BG/PauseBtn"},
    {"special round", "UI_Game/BG/PauseBtn"},
    {"pause", "UI_Pause/BG/ContinueBtn"},
    {"restart confirmation", "UI_Pause/BG/RestartHintBg/btn_make_cancle"},
    {"continue prompt", "UI_LoadTips/BG/CloseBtn"},
    {"level up", "UI_Upgrade/BG/ContinueBtn"},
    {"level up, reward doubled", "UI_Upgrade/BG/ContinueBtn"},
    {"game over", "UI_GameOver/BG/GoBackBtn"},
    {"game over, revival spent", "UI_GameOver/BG/GoBackBtn"},
    {"quit question", "UI_QuitConfirm/BG/CancelBtn"},
    {"challenge code", "UI_Challenge/BG/CloseBtn"},
    {"challenge code, read", "UI_Challenge/BG/CloseBtn"},
    {"challenge code, refused", "UI_Challenge/BG/CloseBtn"},
    {"game over, a challenge", "UI_GameOver/BG/GoBackBtn"},
    {"palette chooser", "UI_PalettePanel/BG/CloseBtn"},
};

const BackCase* BackCaseFor(const std::string& screenCase) {
    for (const BackCase& c : kBackCases)
        if (screenCase == c.screenCase) return &c;
    return nullptr;
}

// The game half a second after one step taken on an open screen.
struct After {
    nlohmann::json dump;
    std::vector<std::string> sounds;
    int exits = 0;  // exitGame calls the step made
    bool unsavedWrites = false;
};

After TakeStep(TestGame& game, const std::function<void(TestGame&)>& step) {
    engine::AudioSource::Heard().clear();
    const int exitsBefore = game.host().Count("exitGame");
    step(game);
    game.Advance(0.5);
    After after;
    after.dump = game.Dump();
    for (const engine::HeardSound& heard : engine::AudioSource::Heard()) after.sounds.push_back(heard.clip);
    after.exits = game.host().Count("exitGame") - exitsBefore;
    after.unsavedWrites = engine::PreferenceStore::HasPendingWrites();
    return after;
}

After Play(const ScreenCase& c, const std::function<void(TestGame&)>& step) {
    TestGame game;
    c.open(game);
    game.Advance(0.5);
    return TakeStep(game, step);
}

void ExpectSameGame(const After& back, const After& tap) {
    EXPECT_EQ(back.dump["screens"], tap.dump["screens"]);
    for (const auto& [field, value] : tap.dump.items())
        EXPECT_TRUE(back.dump[field] == value) << "dump field " << field;
    EXPECT_EQ(back.sounds, tap.sounds);
    EXPECT_EQ(back.unsavedWrites, tap.unsavedWrites);
}

class BackKeyOnEachScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(BackKeyOnEachScreen, PressesWhatClosesItsTopmostPart) {
    const ScreenCase& c = GetParam();
    const BackCase* expected = BackCaseFor(c.name);
    ASSERT_NE(expected, nullptr) << "the table says what the back key does on \"" << c.name << "\"";
    const After untouched = Play(c, [](TestGame&) {});
    const After back = Play(c, [](TestGame& game) { game.Back(); });
    if (expected->presses == kLeaves) {
        EXPECT_EQ(back.exits, 1) << "the host is asked to leave";
        ExpectSameGame(back, untouched);
        return;
    }
    EXPECT_EQ(back.exits, 0) << "the back key left the game from " << c.name;
    const After tap = Play(c, [&](TestGame& game) { game.Tap(expected->presses); });
    ASSERT_TRUE(tap.dump != untouched.dump || tap.sounds != untouched.sounds)
        << "tapping " << expected->presses << " did nothing";
    ExpectSameGame(back, tap);
}

// The host's own pages over the game take the back key first, as a phone's host keeps the key
// for its pages: the page on top closes as its cancel (or its one button, or the video's close)
// would, and the screen under it stays.
TEST(BackKeyOverHostPages, ThePageOnTopClosesAsItsCancelWould) {
    struct Case {
        const char* page;
        const char* platform;
        std::vector<std::string> taps;  // from the lobby; the last one opens the page
        std::string cancel;
        const char* under;  // the screen on top once the page is gone
    };
    const Case cases[] = {
        {"the rewarded video", "0", {"UI_Lobby/BG/FreeGoldBtn"}, "HostVideo/Panel/CloseBtn", "UI_Lobby"},
        {"the more-games page", "2", {"UI_Lobby/BG/MoreBtn"}, "HostMoreGames/Panel/OkBtn", "UI_Lobby"},
        {"the share sheet over the pause screen",
         "0",
         {"UI_Lobby/BG/Classic9x9Btn", "UI_Game/BG/PauseBtn", "UI_Pause/BG/ShareBtn"},
         "HostShare/Panel/CancelBtn",
         "UI_Pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto play = [&](const std::function<void(TestGame&)>& step) {
            TestGame::Setup setup;
            setup.desktopHost = true;
            setup.settings["desktopPlatformId"] = c.platform;
            TestGame game(setup);
            game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
            game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
            game.Advance(3);
            for (const std::string& tap : c.taps) {
                game.Tap(tap);
                game.Advance(1.5);  // a round's first drop has landed, a dialog has scaled in
            }
            EXPECT_TRUE(game.IsReachable(c.cancel)) << "the page is up";
            const After after = TakeStep(game, step);
            EXPECT_FALSE(game.app().scene().quitRequested());
            EXPECT_FALSE(game.IsOpen("UI_QuitConfirm")) << "the back key went past the page";
            return after;
        };
        const After back = play([](TestGame& game) { game.Back(); });
        const After tap = play([&](TestGame& game) { game.Tap(c.cancel); });
        ExpectSameGame(back, tap);
        EXPECT_EQ(back.dump["screens"].back(), c.under);
    }
}

std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyOnEachScreen, ::testing::ValuesIn(screen_cases::kScreens), CaseName);

}  // namespace
