// The per-drop life of the special kinds: expiry after their life cycle, and the kinds that
// act at every drop (frost and cobweb spread, discolour changes colour, split copies itself).
#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/SpecialBall.h"
#include "balls/SpecialEffects.h"
#include "balls/SpecialFx.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"

namespace {

// One random plain neighbour of the ball takes `kind`, its mark pointing away from the ball.
void SpecialBallSplit(Ball& ball, SpecialBallType kind) {
    auto* board = GridManager::Instance();
    const Grid* at = board ? board->GetGridByBall(&ball) : nullptr;
    if (!at) return;
    std::vector<Grid*> plain;
    for (Grid* around : SpecialEffects::BlockAround(*board, at->x, at->y))
        if (const Ball* other = board->BallByGrid().Get(around);
            other && other->SpecialBallType == SpecialBallType::Normal)
            plain.push_back(around);
    if (plain.empty()) return;
    Grid* chosen = plain[static_cast<size_t>(RoundDraws::Range(0, static_cast<int>(plain.size())))];
    Ball* target = board->BallByGrid().Get(chosen);
    target->SetSpecialBallType(kind);
    target->SetSpecialSplitRotate(chosen->x, chosen->y, at->x, at->y);
    SpecialFx::Bounce(target);
    SpecialFx::PlaySound(kind == SpecialBallType::Frost_1 ? "frost_ball" : "cobweb_ball");
}

// A plain copy of the ball on one random free cell next to it.
void SplitSpecialBall(Ball& ball) {
    auto* board = GridManager::Instance();
    auto* balls = BallManager::Instance();
    const Grid* at = board ? board->GetGridByBall(&ball) : nullptr;
    if (!at || !balls) return;
    std::vector<Grid*> empty;
    for (Grid* around : SpecialEffects::BlockAround(*board, at->x, at->y))
        if (board->IsFree(around)) empty.push_back(around);
    if (empty.empty()) return;
    Grid* chosen = empty[static_cast<size_t>(RoundDraws::Range(0, static_cast<int>(empty.size())))];
    balls->SplitObstacleOneBall(chosen, &ball);
    SpecialFx::Bounce(&ball);
    SpecialFx::GrowIn(board->BallByGrid().Get(chosen));
    SpecialFx::PlaySound("split_ball");
}

}  // namespace

void Ball::UpdateSpeBallLife() {
    if (SpecialBallType == ::SpecialBallType::Normal || GameDefine::model != GameModel::Special) return;
    const int32_t life = SpecialBall::GetLifeCycle(SpecialBallType);
    if (life <= 0 || Round::Instance().State().gameStep - startStep <= life) return;
    engine::Log::Info(SpecialBall::KindName(SpecialBallType) + " turns back into a plain ball");
    SpecialBall::Instance().SetSpecialBallsTypeDic(SpecialBallType);
    SpecialBallType = ::SpecialBallType::Normal;
    SpecialBallDisplay();
}

void Ball::UpdateSpeBallLogic() {
    // A ball that has just dropped does not act in the drop that brought it.
    if (!onBoard || GameDefine::model != GameModel::Special) return;
    switch (SpecialBallType) {
        case ::SpecialBallType::Frost:
            SpecialBallSplit(*this, ::SpecialBallType::Frost_1);
            break;
        case ::SpecialBallType::Cobweb:
            SpecialBallSplit(*this, ::SpecialBallType::Cobweb_1);
            break;
        case ::SpecialBallType::Discolor:
            Discolour();
            break;
        case ::SpecialBallType::Split:
            SplitSpecialBall(*this);
            break;
        default:
            break;
    }
}

int32_t Ball::ChangeBallType(int32_t ballType) const {
    if (GameDefine::obstacleTypeCount < 2) return ballType;  // with one colour there is no other
    int32_t drawn = RandomBallType();
    while (drawn == ballType) drawn = RandomBallType();
    return drawn;
}

void Ball::Discolour() {
    pendingColour_ = ChangeBallType(BallType);
    BallType = pendingColour_;
    // The mark shows the new colour at once; the ball's picture follows a moment later.
    SpecialBallDisplay();
    SpecialFx::PlaySound("discolor_ball");
    if (auto* balls = BallManager::Instance()) balls->discolouredBalls.emplace_back(this);
    Invoke("delayToChangeBallType", 0.7f);
}

void Ball::delayToChangeBallType() {
    if (pendingColour_ < 0) return;
    const int32_t colour = pendingColour_;
    pendingColour_ = -1;
    SetSpriteByBallType(colour);
}
