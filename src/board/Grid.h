#pragma once
#include <functional>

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
    // What a tap on a cell does lives with the round's input handling, which sets this once;
    // the cell only forwards the tap.
    static inline std::function<void(Grid*)> onCellClicked;

    ScaleTween* halo = nullptr;   // on the child "Halo"
    engine::Node* Ban = nullptr;  // the child "Ban" (kept hidden)

    void Awake() override;

    // The button's handler.
    void GridClick();
    // Corner cells keep the corner picture, mirrored; the others form a checkerboard.
    void ChangeImageByXY();
    // Shows the halo and plays its grow-and-fade from the start.
    void OpenHalo();

private:
    bool bound_ = false;
};
