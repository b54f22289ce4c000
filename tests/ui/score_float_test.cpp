// What a removal shows: its points float from the line into the score, which counts up once
// they arrive, and each ball pops with particles leaving its edge; none of it holds the turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "balls/BallManager.h"
#include "balls/BallPopEffect.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "ui/ScoreFloat.h"
#include "ui/UI_Game.h"

using namespace round_support;

namespace {

class RemovalShow : public ::testing::Test {
protected:
    void SetUp() override {
        StartMode(game, "Classic9x9Btn");
        SetBoard(R"(R R R R . . . . .
                    . . . . . . . . .
                    . . . . R . . . .
                    . . . . . . . . .
                    . . . . . . . . .
                    B B B B . . . . .
                    . . . . . . . . .
                    . . . . B . . . .)");
    }
    engine::Node* Float() {
        UI_Game* hud = UI_Game::Instance();
        return hud ? hud->node()->FindChild("ScoreFloat") : nullptr;
    }
    std::string FloatText() {
        engine::Node* points = Float();
        auto* text = points ? points->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // Taps from and to, then steps until the points are up.
    void MoveUntilTheFloat(int fx, int fy, int tx, int ty) {
        TapCell(game, fx, fy);
        TapCell(game, tx, ty);
        for (int frame = 0; frame < 120 && !Float(); ++frame) game.Frames(1);
        ASSERT_NE(Float(), nullptr) << "no points floated";
    }
    TestGame game;
};

TEST_F(RemovalShow, ThePointsFloatFromTheLineAndTheScoreCountsUpWhenTheyArrive) {
    MoveUntilTheFloat(4, 2, 4, 0);
    EXPECT_EQ(FloatText(), "+12");
    EXPECT_EQ(Round::Instance().State().score, 12);
    EXPECT_EQ(game.TextAt("UI_Game/BG/Score"), "0") << "the score waits for the points";
    EXPECT_EQ(game.Dump()["score_shown"], 0);
    EXPECT_EQ(game.Dump()["score"], 12);
    // They start over the line's middle cell, not at the score.
    const engine::Vec3 start = Float()->WorldPosition();
    const engine::Vec3 middle = GridManager::Instance()->GetGridArray(2, 0)->node()->WorldPosition();
    EXPECT_NEAR(start.x, middle.x, 1);
    EXPECT_NEAR(start.y, middle.y, 1);

    // The turn is the player's again while the points still fly.
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_NE(Float(), nullptr);

    game.Advance(ScoreFloat::kSeconds + 0.05);
    EXPECT_EQ(Float(), nullptr);
    const int shown = std::stoi(game.TextAt("UI_Game/BG/Score"));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 12) << "counting, not jumping";
    game.Advance(UI_Game::kCountSeconds);
    EXPECT_EQ(game.TextAt("UI_Game/BG/Score"), "12");
    EXPECT_EQ(game.Dump()["score_shown"], 12);
}

TEST_F(RemovalShow, ASecondLineInARowFloatsItsCombo) {
    MoveUntilTheFloat(4, 2, 4, 0);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    game.Advance(ScoreFloat::kSeconds);
    MoveUntilTheFloat(4, 7, 4, 5);
    const int gained = Round::Instance().State().score - 12;
    EXPECT_EQ(FloatText(), "+" + std::to_string(gained) + " 连消×2");
    game.Advance(ScoreFloat::kSeconds + UI_Game::kCountSeconds + 0.05);
    EXPECT_EQ(game.TextAt("UI_Game/BG/Score"), std::to_string(Round::Instance().State().score));
}

std::vector<BallPopEffect*> Pops() {
    std::vector<BallPopEffect*> pops;
    for (size_t i = 0; i < BallManager::Instance()->node()->childCount(); ++i)
        if (auto* effect = BallManager::Instance()->node()->child(i)->GetComponent<BallPopEffect>())
            pops.push_back(effect);
    return pops;
}

TEST_F(RemovalShow, EachBallPopsWithParticlesFromItsEdgeAboutACellOut) {
    TapCell(game, 4, 2);
    TapCell(game, 4, 0);
    BallPopEffect* pop = nullptr;
    for (int frame = 0; frame < 120 && !pop; ++frame) {
        game.Frames(1);
        if (!Pops().empty()) pop = Pops().front();
    }
    ASSERT_NE(pop, nullptr);
    // The line lies on the top row: the spark heading down, into the board, goes its whole way.
    const engine::Node* spark = pop->node()->FindChild("Spark" + std::to_string(pop->particles / 2));
    ASSERT_NE(spark, nullptr);
    auto reach = [&] { return std::hypot(spark->localPosition().x, spark->localPosition().y); };
    const float cell = pop->node()->FindChild("Ghost")->size().x;
    EXPECT_NEAR(reach(), 0.45f * cell, 0.1f * cell) << "the particles leave from the ball's edge";
    EXPECT_GT(pop->life, 0.33f);
    engine::Ref<engine::Node> alive(pop->node());
    const float life = pop->life;
    game.Advance(life * 0.95);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(reach(), 0.45f * cell + cell, 0.15f * cell) << "and travel about a cell";
    EXPECT_LT(spark->alpha(), 0.2f);
    game.Advance(life * 0.1);
    EXPECT_FALSE(alive);
}

TEST_F(RemovalShow, TheParticlesOfALineOnTheEdgeStayOnTheBoard) {
    TapCell(game, 4, 2);
    TapCell(game, 4, 0);
    const engine::Node& board = *GridManager::Instance()->node();
    const engine::Affine toBoard = board.WorldMatrix().Inverse();
    const engine::Vec2 half = board.size() * 0.5f;
    size_t seen = 0;
    for (int frame = 0; frame < 150; ++frame) {
        game.Frames(1);
        for (BallPopEffect* pop : Pops()) {
            for (size_t i = 0; i < pop->node()->childCount(); ++i) {
                const engine::Node& spark = *pop->node()->child(i);
                if (spark.name().rfind("Spark", 0) != 0) continue;
                ++seen;
                const engine::Vec2 at = toBoard.Apply({spark.WorldPosition().x, spark.WorldPosition().y});
                const float r = spark.size().x * 0.5f * spark.localScale().x;
                ASSERT_LE(std::fabs(at.x) + r, half.x + 0.5f) << spark.name() << " at frame " << frame;
                ASSERT_LE(std::fabs(at.y) + r, half.y + 0.5f) << spark.name() << " at frame " << frame;
            }
        }
    }
    EXPECT_GT(seen, 100u) << "the pops were watched";
}

}  // namespace
