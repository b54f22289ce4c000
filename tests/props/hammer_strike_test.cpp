// The hammer's blow as the player sees and hears it: the hammer swings down on the aimed
// ball, which pops in its colour as the hammer lands; then the hammer fades. The board has
// let the ball go at the tap, and the player can go on at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "balls/BallPopEffect.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "props/HammerStrike.h"
#include "props/prop_support.h"
#include "ui/UI_Game.h"

using namespace prop_support;

namespace {

BallPopEffect* PopOnTheBallLayer() {
    engine::Node* layer = BallManager::Instance()->node();
    for (size_t i = 0; i < layer->childCount(); ++i)
        if (auto* pop = layer->child(i)->GetComponent<BallPopEffect>()) return pop;
    return nullptr;
}

bool Heard(const std::string& clip) {
    const auto& heard = engine::AudioSource::Heard();
    return std::any_of(heard.begin(), heard.end(),
                       [&](const engine::HeardSound& s) { return s.clip.find(clip) != std::string::npos; });
}

TEST_F(PropRound, TheHammerSwingsDownAndTheBallPopsAsItLands) {
    SetBoard(R"(R B . . . . . . .
                . . . . . . . . G)");
    SetGold(5);
    TapProp("BallProp");
    TapCell(game, 1, 0);
    engine::AudioSource::Heard().clear();
    TapCell(game, 1, 0);
    EXPECT_EQ(BallAt(1, 0), nullptr) << "the board lets the ball go at once";
    EXPECT_TRUE(Heard("prop_chuizi"));

    engine::Node* hammer = UI_Game::Instance()->HammerAction();
    ASSERT_NE(hammer, nullptr);
    EXPECT_TRUE(hammer->activeSelf());
    const float raised = hammer->localRotation();
    BallPopEffect* pop = PopOnTheBallLayer();
    ASSERT_NE(pop, nullptr) << "the struck ball pops";
    EXPECT_EQ(pop->node()->name(), "MagicExplosion_1") << "in the blue ball's colour";
    const engine::Vec3 cell = GridManager::Instance()->GetGridArray(1, 0)->node()->WorldPosition();
    EXPECT_NEAR(pop->node()->WorldPosition().x, cell.x, 0.5f);
    EXPECT_NEAR(pop->node()->WorldPosition().y, cell.y, 0.5f);
    const engine::Node* ghost = pop->node()->FindChild("Ghost");
    EXPECT_FLOAT_EQ(ghost->localScale().x, 1) << "the ball stands until the hammer lands";

    game.Advance(HammerStrike::kSwingSeconds + 0.05);
    EXPECT_GT(hammer->localRotation(), raised + 60) << "the hammer came down";
    EXPECT_GT(ghost->localScale().x, 1) << "and the ball pops";
    EXPECT_EQ(State(game), "State_GameMoveBall");

    game.Advance(HammerStrike::kSeconds);
    EXPECT_FALSE(hammer->activeSelf());
    EXPECT_EQ(hammer->alpha(), 1) << "ready for the next blow";
}

}  // namespace
