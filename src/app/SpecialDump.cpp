#include "app/SpecialDump.h"

#include "balls/Ball.h"
#include "balls/SpecialBall.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"

nlohmann::json SpecialDump(bool inRound) {
    auto* board = GridManager::Instance();
    if (!inRound || !board || GameDefine::model != GameModel::Special) return nullptr;
    nlohmann::json live = nlohmann::json::object();
    for (size_t k = 0; k < SpecialBall::kKinds; ++k) {
        const auto kind = static_cast<SpecialBallType>(k);
        live[SpecialBall::KindName(kind)] = SpecialBall::Instance().LiveCount(kind);
    }
    // Rows top to bottom like the board's: the variant of each bomb, -1 elsewhere.
    nlohmann::json bombs = nlohmann::json::array();
    const int n = GameDefine::mapRowCount;
    for (int y = 0; y < n; ++y) {
        nlohmann::json row = nlohmann::json::array();
        for (int x = 0; x < n; ++x) {
            const Ball* ball = board->BallByGrid().Get(board->GetGridArray(x, y));
            row.push_back(ball && ball->SpecialBallType == SpecialBallType::Bomb ? ball->BombType : -1);
        }
        bombs.push_back(row);
    }
    return {{"step", GameDefine::gameStepNumber()},
            {"last_special_step", GameDefine::lastStepNumber()},
            {"live", live},
            {"bomb_type", bombs}};
}
