// A dialog opens with a short scale-up and, once closed, fades out in place: the game is
// done with it at once (no screen, no taps), only its picture lingers for a moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/TestGame.h"
#include "ui/DialogFade.h"

namespace {

// A node under either canvas (dialogs over dialogs live on the upper one).
engine::Node* OnCanvas(TestGame& game, const std::string& path) {
    for (const char* canvas : {"Canvas/", "Canvas1/"})
        if (engine::Node* found = game.app().scene().root()->Find(canvas + path)) return found;
    return nullptr;
}

engine::Node* FadingPicture(TestGame& game, const std::string& dialog) { return OnCanvas(game, dialog + " (closing)"); }

TEST(DialogFade, AClosedDialogFadesOutWithoutTakingTaps) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    game.Advance(3);
    game.Tap("UI_Lobby/BG/SettingBtn");
    game.Advance(0.5);
    game.Tap("UI_Setting/BG/CloseBtn");

    EXPECT_FALSE(game.IsOpen("UI_Setting"));
    engine::Node* picture = FadingPicture(game, "UI_Setting");
    ASSERT_NE(picture, nullptr) << "the dialog vanished without fading";
    EXPECT_LT(picture->alpha(), 1.0f);
    EXPECT_GT(picture->alpha(), 0.0f);
    EXPECT_NE(picture->Find("BG/Title/Text"), nullptr);
    EXPECT_TRUE(game.IsReachable("UI_Lobby/BG/SettingBtn")) << "the fading picture catches taps";
    EXPECT_EQ(game.Dump()["texts"].count("UI_Setting/BG/Title/Text"), 0u);

    game.Advance(kDialogFadeSeconds + 0.05);
    EXPECT_EQ(FadingPicture(game, "UI_Setting"), nullptr);
}

TEST(DialogFade, TheLoginPagesPanelsScaleIn) {
    TestGame game;
    engine::Node* panel = game.app().scene().root()->Find("Canvas/UI_LoginPage/obj_privaceAndAgreement/Panel");
    ASSERT_NE(panel, nullptr);
    game.Frames(1);
    EXPECT_LT(panel->localScale().x, 1.0f);
    game.Advance(0.3);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    game.Tap("UI_LoginPage/btn_suitAge");
    engine::Node* age = game.app().scene().root()->Find("Canvas/UI_LoginPage/obj_suitAge/Panel");
    ASSERT_NE(age, nullptr);
    EXPECT_LT(age->localScale().x, 1.0f);
}

// Every dialog of the lobby and the round, the farm's, shop's and services' too, opens with
// the scale-up and leaves its fading picture when its close button is pressed.
TEST(DialogFade, EveryDialogScalesInAndFadesOut) {
    struct DialogCase {
        std::vector<std::string> taps;  // from the lobby; the last one opens the dialog
        const char* dialog;
        const char* close;
    };
    const DialogCase cases[] = {
        {{"UI_Lobby/BG/SettingBtn"}, "UI_Setting", "BG/CloseBtn"},
        {{"UI_Lobby/BG/SettingBtn", "UI_Setting/BG/AboutBtn"}, "UI_About", "BG/CloseBtn"},
        {{"UI_Lobby/BG/HelpBtn"}, "UI_Help", "GoBack"},
        {{"UI_Lobby/BG/SignBtn"}, "UI_SignIn", "BG/CloseBtn"},
        {{"UI_Lobby/BG/RankBtn"}, "UI_Leaderboard", "BG/CloseBtn"},
        {{"UI_Lobby/BG/SkinShopBtn"}, "UI_Shop", "CloseBtn"},
        {{"UI_Lobby/BG/Classic9x9Btn", "UI_Game/BG/PauseBtn"}, "UI_Pause", "BG/ContinueBtn"},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        TestGame game;
        game.AcceptAgreementAndLogIn();
        game.Advance(3);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            if (i > 0) game.Advance(1);
            game.Tap(c.taps[i]);
        }
        game.Frames(1);
        engine::Node* panel = OnCanvas(game, std::string(c.dialog) + "/BG");
        ASSERT_NE(panel, nullptr);
        EXPECT_LT(panel->localScale().x, 1.0f) << "opened without the scale-up";
        game.Advance(0.3);
        EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
        game.Tap(std::string(c.dialog) + "/" + c.close);
        EXPECT_FALSE(game.IsOpen(c.dialog));
        EXPECT_NE(FadingPicture(game, c.dialog), nullptr) << "closed without fading";
    }
}

}  // namespace
