// What `dump` tells a script about the screen: the controls a tap reaches, every text in
// sight (the failure toast's too) and where each sits in the window.
#include <gtest/gtest.h>

#include <algorithm>

#include "balls/RoundValue.h"
#include "flow/special_support.h"
#include "support/TestGame.h"
#include "ui/round_screens_fixture.h"

namespace {
bool Lists(const nlohmann::json& buttons, const std::string& path) {
    return std::find(buttons.begin(), buttons.end(), path) != buttons.end();
}

using StateDump = RoundScreens;

// No path in buttons lies under the screen given.
void ExpectNoneUnder(const nlohmann::json& buttons, const std::string& screen) {
    for (const auto& path : buttons)
        EXPECT_NE(path.get<std::string>().rfind(screen + "/", 0), 0u) << path << " is covered";
}
}  // namespace

TEST_F(StateDump, ControlsCoveredByAnotherScreenAreNotListedAsButtons) {
    ASSERT_TRUE(StartRound());
    EXPECT_TRUE(Lists(game.Dump()["buttons"], "UI_Game/BG/PauseBtn"));
    game.Tap("UI_Game/BG/PauseBtn");
    const nlohmann::json paused = game.Dump()["buttons"];
    EXPECT_TRUE(Lists(paused, "UI_Pause/BG/ContinueBtn"));
    ExpectNoneUnder(paused, "UI_Game");

    // Back in the lobby with a saved round, a mode asks whether to continue it.
    game.Tap("UI_Pause/BG/SaveBtn");
    game.Advance(1);
    EXPECT_TRUE(Lists(game.Dump()["buttons"], "UI_Lobby/BG/Classic9x9Btn"));
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(0.5);
    const nlohmann::json asked = game.Dump()["buttons"];
    EXPECT_TRUE(Lists(asked, "UI_LoadTips/BG/SaveGame"));
    ExpectNoneUnder(asked, "UI_Lobby");
}

TEST(StateDumpToast, TheFailureToastsTextIsListedWhileItIsShown) {
    TestGame game;
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");  // without the tick
    const nlohmann::json shown = game.Dump();
    EXPECT_EQ(shown["texts"]["Toast/Text"], "请先同意用户协议");
    EXPECT_TRUE(shown["rects"].contains("Toast/Text"));
    game.Advance(3);
    EXPECT_FALSE(game.Dump()["texts"].contains("Toast/Text"));
}

TEST(StateDumpRects, AButtonsRectangleIsItsLayoutInWindowPixels) {
    // The lobby's mode button is 520 × 136 design units, its centre 65 above the canvas's.
    struct Case {
        int width, height;
        nlohmann::json rect;
    };
    const Case cases[] = {
        {750, 1334, {115, 534, 520, 136}},     // the design size: one pixel a unit
        {1500, 2668, {230, 1068, 1040, 272}},  // twice as many pixels
        {750, 1624, {115, 679, 520, 136}},     // taller: the canvas grows, the button stays by the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TestGame game(TestGame::Setup::Window(c.width, c.height));
        game.AcceptAgreementAndLogIn();
        const nlohmann::json dump = game.Dump();
        EXPECT_EQ(dump["rects"]["UI_Lobby/BG/Classic9x9Btn"], c.rect);
        for (const auto& path : dump["buttons"]) EXPECT_TRUE(dump["rects"].contains(path)) << path;
        for (const auto& [path, text] : dump["texts"].items()) EXPECT_TRUE(dump["rects"].contains(path)) << path;
    }
}

// The dump's round fields print the round's value, the one the save writes and undo reads.
TEST(StateDumpRound, PrintsTheRoundsValue) {
    TestGame game;
    special_support::StartSpecial(game);
    Round::Instance().SetSpecialSteps(25, 21);
    special_support::SetSpecialBoard(
        "R+ B- G| Y# .  .  .  .  . \n"
        ".  .  .  .  .  .  .  .  W \n");
    Round::Instance().SetScore(64);
    Round::Instance().SetFreezeSteps(2);
    const RoundState value = ReadRound();
    const nlohmann::json dump = game.Dump();

    EXPECT_EQ(dump["score"], value.score);
    EXPECT_EQ(dump["level"], value.level);
    EXPECT_EQ(dump["level_balls"], value.levelBalls);
    EXPECT_EQ(dump["freeze"], 2);
    EXPECT_EQ(dump["combo"], value.combo);
    EXPECT_EQ(dump["lost"], false);
    EXPECT_EQ(dump["props"], nlohmann::json(value.tempProps));
    ASSERT_EQ(dump["board"]["size"], value.size);
    for (int y = 0; y < value.size; ++y)
        for (int x = 0; x < value.size; ++x) {
            const std::optional<RoundBall>& ball = value.At(x, y);
            SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_EQ(dump["board"]["colour"][y][x], ball ? ball->colour : -1);
            EXPECT_EQ(dump["board"]["kind"][y][x], ball ? static_cast<int>(ball->kind) : -1);
            EXPECT_EQ(dump["special"]["bomb_type"][y][x], ball && ball->bombType ? *ball->bombType : -1);
        }
    EXPECT_EQ(dump["special"]["bomb_type"][0][1], 0) << "a row bomb";
    EXPECT_EQ(dump["special"]["bomb_type"][0][3], 2) << "a block bomb";
    ASSERT_EQ(dump["preview"].size(), value.preview.size());
    for (size_t i = 0; i < value.preview.size(); ++i) {
        EXPECT_EQ(dump["preview"][i]["colour"], value.preview[i].colour);
        EXPECT_EQ(dump["preview"][i]["kind"], static_cast<int>(value.preview[i].kind));
    }
    EXPECT_EQ(dump["special"]["step"], 25);
    EXPECT_EQ(dump["special"]["last_special_step"], 21);
    for (size_t k = 0; k < RoundState::kSpecialKinds; ++k)
        EXPECT_EQ(dump["special"]["live"][SpecialBall::KindName(static_cast<SpecialBallType>(k))],
                  value.specialCounts[k]);
    EXPECT_EQ(dump["special"]["live"]["Bomb"], 3);
}
