#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/Math.h"

namespace engine {

// Distances from the four sides of a rectangle, in design units.
struct Edges {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const Edges&) const = default;
};

// Where a node hangs in its parent's rectangle, so that one layout serves every window shape.
// Each axis is either hung at one point (min == max on that axis: the node keeps its size and
// its centre keeps `offset` from that point) or stretched (min < max: the node's edges keep
// `margins` inside the two anchor lines, and its size follows). Fractions run from the
// parent's left and bottom (0) to its right and top (1).
struct Anchors {
    enum class Aspect { Free, Contain, Cover };

    Vec2 min{0.5f, 0.5f}, max{0.5f, 0.5f};
    Vec2 offset{};  // hung axes: the centre's distance from the anchor point
    Edges margins;  // stretched axes: how far each edge stays inside its anchor line
    // Stretched on both axes: keep the shape of `shape` (width over height), the largest such
    // rectangle inside the anchored one (Contain) or the smallest around it (Cover), centred.
    Aspect aspect = Aspect::Free;
    Vec2 shape{1, 1};
    // Stretched: a rectangle smaller than this on either axis is laid out at this size and
    // drawn scaled down to fit, so a screen laid out for this much room never runs out of it.
    Vec2 minSize{};
    // Against the parent's whole rectangle, into the notch and the rounded corners too
    // (backdrops, dims); every other node keeps inside the safe area.
    bool bleed = false;
    // The size to take when the node changes to these anchors from others (a window turned
    // from tall to wide); otherwise a hung node keeps the size it has.
    std::optional<Vec2> size;

    bool Hung(int axis) const { return axis == 0 ? min.x == max.x : min.y == max.y; }
};

// A node's anchors, and the others it takes while the window is wider than it is tall.
struct NodeLayout {
    Anchors tall;
    std::optional<Anchors> wide;
    // Where the last layout hung the node, so the next one moves it only as far as its
    // anchor point moved and keeps what the game did to its position meanwhile.
    bool laid = false;
    bool laidWide = false;
    Vec2 anchorPoint{};

    const Anchors& For(bool wideWindow) const { return wideWindow && wide ? *wide : tall; }
};

// Reads a node's anchors from its prefab entry ("anchor", "margins", "keepAspect", "minSize",
// "bleed", "wide"; see assets/README.prefabs.md); nothing when the entry has no "anchor".
// `pos` and `size` are the entry's position and size: a hung node's offset and shape.
std::optional<NodeLayout> ReadNodeLayout(const nlohmann::json& entry, Vec3 pos, Vec2 size);

}  // namespace engine
