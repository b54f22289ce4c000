// The effects of a special ball leaving the board, whether its own line took it or a
// lightning, bomb or destroy caught it: extra score, gold, freeze, frost and cobweb.
#include "balls/Ball.h"
#include "balls/SpecialBall.h"
#include "balls/SpecialEffects.h"
#include "balls/SpecialFx.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Log.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"

namespace SpecialEffects {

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
            save.SetGold(GameLimits::AddWithin(save.Gold(), 2, GameLimits::kMaxGold));
            SpecialFx::PlaySound("gold_ball");
            break;
        }
        case SpecialBallType::Freeze:
            // Set, not added: two freezes in one removal still skip two drops.
            GameDefine::SetFreezeStepsNumber(2);
            SpecialFx::PlaySound("freeze_ball");
            break;
        case SpecialBallType::Frost: EliFrostSpecialBall(board, cell); break;
        case SpecialBallType::Cobweb: EliCobwebSpecialBall(board, cell); break;
        default: break;
    }
}

void EliFrostSpecialBall(GridManager& board, Grid* cell) {
    if (!cell) return;
    for (Grid* around : BlockAround(board, cell->x, cell->y))
        if (Ball* ball = board.BallByGrid().Get(around)) ball->SetSpecialBallType(SpecialBallType::Frost_1);
}

void EliCobwebSpecialBall(GridManager& board, Grid* cell) {
    if (!cell) return;
    for (Grid* around : BlockAround(board, cell->x, cell->y))
        if (Ball* ball = board.BallByGrid().Get(around); ball && ball->SpecialBallType == SpecialBallType::Cobweb_1)
            ball->SetSpecialBallType(SpecialBallType::Normal);
}

void ConnectSpecialEffects() {
    GridManager::specialBallEffects.lineRemoved = [](GridManager& board, bool withEffects) {
        AddRemoveSpecialBall(board, withEffects);
    };
    GridManager::specialBallEffects.ballRemoved = [](GridManager& board, Grid* cell, Ball* ball) {
        RemoveSpecialBall(board, cell, ball);
    };
}

}  // namespace SpecialEffects
