// A dialog opens with a short scale-up and, once closed, fades out in place: the game is
// done with it at once (no screen, no taps), only its picture lingers for a moment.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/TestGame.h"
#include "ui/DialogFade.h"

namespace {

engine::Node* FadingPicture(TestGame& game, const std::string& dialog) {
    return game.app().scene().root()->Find("Canvas/" + dialog + " (closing)");
}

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

}  // namespace
