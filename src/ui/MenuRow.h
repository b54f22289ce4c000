#pragma once
#include <vector>

namespace engine {
class Node;
}

// Lays the lobby's menu buttons out in one row, centred, in the order given, skipping the
// buttons that are switched off; each keeps the height its anchor gives it (at the bottom
// edge). When more buttons are on than fit at the usual spacing, the spacing narrows and the
// buttons shrink to match, so the row never runs past the canvas whatever it holds.
struct MenuRow {
    float width = 720;        // room the row may take, centred on x = 0
    float spacing = 150;      // centre to centre, when they fit
    float buttonWidth = 110;  // the buttons' own width, for the shrink

    void LayOut(const std::vector<engine::Node*>& buttons) const;
};
