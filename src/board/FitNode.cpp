/*
 * Works out one square cell size from the node's size and hands it to the board's layout, the
 * preview strip and the ball template. Waking, enabling and a layout change all run the same
 * calculation, which first looks up its targets and then skips those it cannot find. The row count
 * comes from GameDefine, so a new size of board shows only after the next run.
 */
#include "board/FitNode.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/GameDefine.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/Widgets.h"

FitNode* FitNode::Instance() { return engine::Registered<FitNode>::Get(); }

void FitNode::Configure(const nlohmann::json& fields) {
    ballGridPath = fields.value("ballGrid", ballGridPath);
    ballPath = fields.value("ball", ballPath);
    if (auto it = fields.find("previewCell"); it != fields.end() && it->is_number())
        previewCellLimit = std::max(0.0f, it->get<float>());
}

void FitNode::Awake() {
    engine::Registered<FitNode>::Replace(this);
    TransformByResolvingPower();
}

void FitNode::OnEnable() { TransformByResolvingPower(); }

void FitNode::OnLayoutChanged() {
    // The new sizes must be in the layouts before they are rebuilt.
    TransformByResolvingPower();
    if (mapGrid) mapGrid->Rebuild();
    if (engine::GridLayout* strip = ballGrid.get()) strip->Rebuild();
}

void FitNode::OnDestroy() { engine::Registered<FitNode>::Withdraw(this); }

void FitNode::FindTargets() {
    mapGrid = node()->GetComponent<engine::GridLayout>();
    // The preview strip belongs to the ball layer, which may come into the scene after the
    // board and be rebuilt while the board stays, so it is looked up whenever it is not (or
    // no longer) there.
    if (engine::Node* parent = node()->parent()) {
        if (!ballGrid)
            if (engine::Node* strip = parent->Find(ballGridPath)) ballGrid = strip->GetComponent<engine::GridLayout>();
        if (!ball) ball = parent->Find(ballPath);
    }
}

void FitNode::TransformByResolvingPower() {
    FindTargets();
    const engine::Vec2 size = node()->size();
    const int side = static_cast<int>(std::min(size.x, size.y));
    const int rows = std::max(GameDefine::mapRowCount, 1);
    // Dropping the fraction keeps the rows within the side: 700 units over 9 rows give cells of
    // 77, with 7 units left over.
    const float cell = static_cast<float>(side / rows);  // NOLINT(bugprone-integer-division): whole units
    ball_CellSize = {cell, cell};
    // With cells of 77, a limit of 60 gives preview cells of 60, and a limit of 90 leaves them at
    // 77.
    const float preview = previewCellLimit > 0 ? std::min(cell, previewCellLimit) : cell;
    previewCellSize = {preview, preview};
    if (mapGrid) mapGrid->cellSize = ball_CellSize;
    if (engine::GridLayout* strip = ballGrid.get()) strip->cellSize = previewCellSize;
    if (engine::Node* templateBall = ball.get()) templateBall->SetSize(ball_CellSize);
}
