// A ball taken by a completed line: it leaves the board for the pool at once, and a pop
// effect in its colour stands in for it where it was.
#include "balls/Ball.h"
#include "balls/BallPopEffect.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"

void Ball::DestroyBall(Grid* cell) {
    // The pop needs the picture as it is, before the ball goes back to the pool.
    const engine::Vec3 at = cell ? cell->node()->WorldPosition() : engine::Vec3{};
    BallPopEffect* pop = cell ? BallPopEffect::PopAt(*this, at) : nullptr;
    if (auto* board = GridManager::Instance(); board && cell) board->RemoveOneBall(cell);
    engine::Node* effect = pop ? pop->node() : nullptr;
    desEff = effect;
    DesEliminate();
    DesEffObj();
    SetOwnAlpha(1);
}
