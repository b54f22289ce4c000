#pragma once
#include "board/Routing.h"
#include "engine/Behaviour.h"

namespace engine {
class Node;
}
class ScaleTween;

// One board cell: a button with the cell's picture, a halo that marks the target of a move,
// and the path-search fields of its base.
class Grid : public engine::Behaviour, public RoutingObject {
public:
    ScaleTween* halo = nullptr;   // on the child "Halo"
    engine::Node* Ban = nullptr;  // the child "Ban" (kept hidden)

    void Awake() override;

    // The button's handler: the tap goes to the board's cellClicked, whose listener (the
    // round's input handling) decides what it does.
    void GridClick();
    // Corner cells keep the corner picture, mirrored; the others form a checkerboard.
    void ChangeImageByXY();
    // Shows the halo and plays its grow-and-fade from the start.
    void OpenHalo();

private:
    bool bound_ = false;
};
