// A ball taken by a completed line: it leaves the board for the pool at once, and a pop
// effect in its colour stands in for it where it was.
#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/BallPopEffect.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"

void Ball::DestroyBall(Grid* cell) {
    const std::string picture = image() ? image()->sprite() : std::string();
    const engine::Vec2 size = node()->size();
    if (auto* board = GridManager::Instance(); board && cell) board->RemoveOneBall(cell);
    engine::Node* layer = BallManager::Instance() ? BallManager::Instance()->node() : node()->parent();
    engine::Node* effect = cell && layer ? engine::Resources::Instantiate("Prefabs/MagicExplosion_" + std::to_string(BallType), layer)
                                         : nullptr;
    if (effect) {
        const engine::Vec3 at = cell->node()->WorldPosition();
        effect->SetWorldPosition({at.x, at.y, -9.3f});
        effect->SetLocalScale({1, 1, 1});
        effect->SetAsLastSibling();
        if (auto* pop = effect->GetComponent<BallPopEffect>()) pop->SetBallPicture(picture, size);
    }
    desEff = effect;
    DesEliminate();
    DesEffObj();
    SetOwnAlpha(1);
}
