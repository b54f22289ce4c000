#include "balls/RoundValue.h"

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "board/RoundDraws.h"

namespace {

RoundBall ValueOf(const Ball& ball) {
    RoundBall value;
    value.colour = ball.BallType;
    value.kind = ball.SpecialBallType;
    // A ball keeps the variant of a bomb and the age of a kind it once had; only a bomb's
    // variant and a special kind's age count.
    if (ball.SpecialBallType == SpecialBallType::Bomb) value.bombType = ball.BombType;
    if (ball.SpecialBallType != SpecialBallType::Normal) value.startStep = ball.startStep;
    return value;
}

}  // namespace

RoundState ReadRound() {
    RoundState value = Round::Instance().State();
    value.mode = GameDefine::model;
    if (const GridManager* board = GridManager::Instance()) {
        const int n = GameDefine::mapRowCount;
        value.size = n;
        value.board.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Grid* cell = board->GetGridArray(x, y);
                const Ball* ball = cell ? board->BallByGrid().Get(cell) : nullptr;
                value.board.push_back(ball ? std::optional(ValueOf(*ball)) : std::nullopt);
            }
    }
    if (const BallManager* balls = BallManager::Instance())
        for (const Ball* waiting : balls->randomBallList) value.preview.push_back(ValueOf(*waiting));
    value.draws = RoundState::Draws{RoundDraws::Seed(), RoundDraws::State()};
    return value;
}

void PutRound(const RoundState& state) {
    Round::Instance().Put(state);
    auto* balls = BallManager::Instance();
    if (!balls) return;
    balls->CreateLoadBall(state.preview);
    balls->Loading(state.board, state.size);
}
