#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GridLayout;
class Node;
}  // namespace engine

// Sizes the board's cells to its node: the shorter side split evenly over the board's rows,
// in whole units. The preview strip's cells and the ball template take the same size, which
// balls read back when they are shown again.
class FitNode : public engine::Behaviour {
public:
    static FitNode* Instance();

    engine::GridLayout* mapGrid = nullptr;  // the board's cell layout (on this node)
    // The preview strip's layout and the ball template belong to the ball layer, which comes
    // and goes with its own subtree; they read null once gone and are looked up again.
    engine::Ref<engine::GridLayout> ballGrid;
    engine::Ref<engine::Node> ball;
    engine::Vec2 ball_CellSize{0, 0};
    // The preview strip's cells: the board's, but no larger than its frame has room for
    // ("previewCell" in the prefab; 0 sets no limit). A board as tall as a landscape window
    // has larger cells than the strip beside it; its balls grow as they drop.
    float previewCellLimit = 0;
    engine::Vec2 previewCellSize{0, 0};

    // Paths, below the board's parent, of the preview strip and the ball template.
    std::string ballGridPath = "Balls/BallGrid";
    std::string ballPath = "Balls/BallGrid/Ball";

    void TransformByResolvingPower();

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    // The window changed its size or turned and the board's node with it: the cells take
    // the new size and their places at once, so the balls can follow them in the same pass.
    void OnLayoutChanged() override;
    void OnDestroy() override;

private:
    void FindTargets();
};
