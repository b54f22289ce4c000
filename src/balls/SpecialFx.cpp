#include "balls/SpecialFx.h"

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/BallPopEffect.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/ScaleTween.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace SpecialFx {
namespace {

// An effect prefab over a cell, above the balls; it removes itself when it has played.
engine::Node* PlaceOver(const std::string& prefab, const Grid* cell, float rotation) {
    auto* balls = BallManager::Instance();
    if (!balls || !cell) return nullptr;
    engine::Node* effect = engine::Resources::Instantiate(prefab, balls->node());
    if (!effect) return nullptr;
    const engine::Vec3 at = cell->node()->WorldPosition();
    effect->SetWorldPosition({at.x, at.y, -2});
    effect->SetLocalRotation(rotation);
    effect->SetAsLastSibling();
    return effect;
}

engine::Routine FlyIn(engine::Ref<engine::Node> mark, engine::Vec3 start, engine::Vec3 end) {
    constexpr int kFrames = 10;
    for (int i = 0; i < kFrames; ++i) {
        engine::Node* node = mark.get();
        if (!node) co_return;
        node->SetLocalPosition(start + (end - start) * (static_cast<float>(i) / kFrames));
        co_await engine::EndOfFrame{};
    }
    if (engine::Node* node = mark.get()) node->SetLocalPosition(end);
}

}  // namespace

void PlaySound(const std::string& clip) {
    if (auto* balls = BallManager::Instance()) balls->effectSound.Invoke(clip);
}

void PayGold(const Grid* cell, int gold) {
    auto* balls = BallManager::Instance();
    if (balls && cell) balls->goldPaid.Invoke(cell->node()->WorldPosition(), gold);
}

void PlayBombEffects(GridManager& board, int bombType, int x, int y) {
    const Grid* cell = board.GetGridArray(x, y);
    if (bombType == 2) {
        PlaceOver("FXPrefabs/Bomb", cell, 0);
        return;
    }
    // Two beams from the bomb, both ways along its row (0) or its column (1).
    const float along = bombType == 0 ? 90.0f : 0.0f;
    PlaceOver("FXPrefabs/Bomb_PE", cell, along);
    PlaceOver("FXPrefabs/Bomb_PE", cell, along + 180);
}

void PlayLightning(const Grid* cell) { PlaceOver("FXPrefabs/Lightning", cell, 0); }

namespace {
// Scales the ball from `from` back to its size; a later call restarts it from its own start.
void ScaleBack(Ball* ball, float from, float seconds) {
    if (!ball) return;
    engine::Node* node = ball->node();
    auto* tween = node->GetComponent<ScaleTween>();
    if (!tween) tween = node->AddComponent<ScaleTween>();
    tween->from = {from, from, 1};
    tween->to = {1, 1, 1};
    tween->duration = seconds;
    tween->ResetToBeginning();
    tween->PlayForward();
}
}  // namespace

void Bounce(Ball* ball) { ScaleBack(ball, 1.25f, 0.25f); }

void GrowIn(Ball* ball) { ScaleBack(ball, 0.2f, 0.3f); }

void FlyDevilTo(Ball* from, Ball* to) {
    if (!from || !to) return;
    to->DesEffObj();
    engine::Node* mark = engine::Resources::Instantiate("Prefabs/Special_Devil_1", to->node());
    if (!mark) return;
    to->EffObj = mark;
    const engine::Vec3 start = from->node()->WorldPosition() - to->node()->WorldPosition();
    mark->SetLocalPosition(start);
    to->StartRoutine(FlyIn(engine::Ref<engine::Node>(mark), start, {0, -3, 0}));
}

}  // namespace SpecialFx
