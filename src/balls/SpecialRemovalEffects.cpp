// The effects of a special ball leaving the board, whether its own line took it or a
// lightning, bomb or destroy caught it: extra score, gold, freeze, frost and cobweb.
#include <algorithm>

#include "balls/Ball.h"
#include "balls/SpecialBall.h"
#include "balls/SpecialEffects.h"
#include "balls/SpecialFx.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"

namespace SpecialEffects {
namespace {
constexpr int kGoldBallPays = 2;
}

void RemoveSpecialBall(GridManager& board, Grid* cell, Ball* ball) {
    if (ball->SpecialBallType == SpecialBallType::Normal) return;
    engine::Log::Info("special ball removed: " + SpecialBall::KindName(ball->SpecialBallType));
    switch (ball->SpecialBallType) {
        case SpecialBallType::AddScore:
            // The points waiting for this removal count twice.
            board.pendingScore = GameLimits::AddWithin(board.pendingScore, board.pendingScore, GameLimits::kMaxScore);
            SpecialFx::PlaySound("score_ball");
            break;
        case SpecialBallType::AddGold: {
            GameSave& save = GameSave::Instance();
            save.SetGold(GameLimits::AddWithin(save.Gold(), kGoldBallPays, GameLimits::kMaxGold));
            SpecialFx::PlaySound("gold_ball");
            SpecialFx::PayGold(cell, kGoldBallPays);
            break;
        }
        case SpecialBallType::Freeze:
            // Set, not added: two freezes in one removal still skip two drops.
            Round::Instance().SetFreezeSteps(2);
            SpecialFx::PlaySound("freeze_ball");
            break;
        case SpecialBallType::Frost:
            EliFrostSpecialBall(board, cell);
            break;
        case SpecialBallType::Cobweb:
            EliCobwebSpecialBall(board, cell);
            break;
        default:
            break;
    }
}

void EliFrostSpecialBall(GridManager& board, Grid* cell) {
    if (!cell) return;
    bool frosted = false;
    for (Grid* around : BlockAround(board, cell->x, cell->y)) {
        Ball* ball = board.BallByGrid().Get(around);
        // A ball leaving in this same removal goes as what it is, with its own effect.
        if (!ball || std::find(board.removeList.begin(), board.removeList.end(), around) != board.removeList.end())
            continue;
        // A special ball the frost covers is no longer live as its kind: the draw may hand
        // that kind out again.
        if (SpecialBall::IsCounted(ball->SpecialBallType))
            SpecialBall::Instance().SetSpecialBallsTypeDic(ball->SpecialBallType);
        ball->SetSpecialBallType(SpecialBallType::Frost_1);
        SpecialFx::Bounce(ball);
        frosted = true;
    }
    if (frosted) SpecialFx::PlaySound("frost_ball");
}

void EliCobwebSpecialBall(GridManager& board, Grid* cell) {
    if (!cell) return;
    bool freed = false;
    for (Grid* around : BlockAround(board, cell->x, cell->y))
        if (Ball* ball = board.BallByGrid().Get(around); ball && ball->SpecialBallType == SpecialBallType::Cobweb_1) {
            ball->SetSpecialBallType(SpecialBallType::Normal);
            SpecialFx::Bounce(ball);
            freed = true;
        }
    if (freed) SpecialFx::PlaySound("cobweb_ball");
}

void ConnectSpecialEffects(GridManager& board) {
    board.specialBallEffects.lineRemoved = [](GridManager& on, bool withEffects) {
        AddRemoveSpecialBall(on, withEffects);
    };
    board.specialBallEffects.ballRemoved = [](GridManager& on, Grid* cell, Ball* ball) {
        RemoveSpecialBall(on, cell, ball);
    };
}

}  // namespace SpecialEffects
