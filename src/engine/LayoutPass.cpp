#include "engine/LayoutPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine::LayoutPass {
namespace {

// A rectangle in a parent's local units (its origin at the parent's centre, y up).
struct Box {
    float left, bottom, right, top;
};

Box Whole(Vec2 size) { return {-size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f}; }

Box Inside(Box box, Edges insets) {
    return {box.left + insets.left, box.bottom + insets.bottom, box.right - insets.right, box.top - insets.top};
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// What is left of the parent's insets inside the node's rectangle, in the node's own units.
Edges Remaining(Edges parentInsets, Vec2 parentSize, const Node& node) {
    const Box parent = Whole(parentSize);
    const Vec3 at = node.localPosition();
    const Vec3 scale = node.localScale();
    const float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
    const float halfWidth = node.size().x * sx * 0.5f, halfHeight = node.size().y * sy * 0.5f;
    const auto reach = [](float inset, float distance) { return std::max(0.0f, inset - distance); };
    return {reach(parentInsets.left, at.x - halfWidth - parent.left) / sx,
            reach(parentInsets.bottom, at.y - halfHeight - parent.bottom) / sy,
            reach(parentInsets.right, parent.right - (at.x + halfWidth)) / sx,
            reach(parentInsets.top, parent.top - (at.y + halfHeight)) / sy};
}

const Node* RootOf(const Node& node) {
    const Node* root = &node;
    while (root->parent()) root = root->parent();
    return root;
}

Edges SafeAreaOf(const Node& root) {
    const Scene* scene = Scene::Current();
    return scene && scene->root() == &root ? scene->safeArea() : Edges{};
}

bool IsWide(const Node& root) { return root.size().x > root.size().y; }

// One axis of a node's rectangle: its centre and its length.
struct Span {
    float centre, length;
};

// Lays one axis out between the reference edges `from` and `to`. A hung axis moves the centre
// as far as its anchor point moved since `lastPoint` (or puts it at its offset from the point
// when `afresh`) and keeps the length; a stretched one takes the room between its anchor
// lines less its margins.
Span LayAxis(float from, float to, float anchorMin, float anchorMax, float marginLow, float marginHigh, float offset,
             Span now, bool afresh, float lastPoint) {
    const float point = Lerp(from, to, anchorMin);
    if (anchorMin == anchorMax) return {afresh ? point + offset : now.centre + point - lastPoint, now.length};
    const float low = point + marginLow, high = Lerp(from, to, anchorMax) - marginHigh;
    return {(low + high) * 0.5f, std::max(0.0f, high - low)};
}

// Places one node by its anchors in a parent of `parentSize` whose safe area keeps `insets`.
void Place(Node& node, NodeLayout& layout, Vec2 parentSize, Edges insets, bool wide) {
    const Anchors& anchors = layout.For(wide);
    const bool turned = layout.laid && layout.laidWide != wide && layout.wide.has_value();
    const bool afresh = !layout.laid || turned;
    const Box within = anchors.bleed ? Whole(parentSize) : Inside(Whole(parentSize), insets);
    const Vec2 point{Lerp(within.left, within.right, anchors.min.x), Lerp(within.bottom, within.top, anchors.min.y)};
    Vec3 at = node.localPosition();
    Vec2 size = node.size();
    if (afresh && anchors.size) size = *anchors.size;

    const Edges& m = anchors.margins;
    const Span x = LayAxis(within.left, within.right, anchors.min.x, anchors.max.x, m.left, m.right, anchors.offset.x,
                           {at.x, size.x}, afresh, layout.anchorPoint.x);
    const Span y = LayAxis(within.bottom, within.top, anchors.min.y, anchors.max.y, m.bottom, m.top, anchors.offset.y,
                           {at.y, size.y}, afresh, layout.anchorPoint.y);
    at.x = x.centre;
    at.y = y.centre;
    size = {x.length, y.length};

    const bool stretched = !anchors.Hung(0) && !anchors.Hung(1);
    if (stretched && anchors.aspect != Anchors::Aspect::Free && anchors.shape.x > 0 && anchors.shape.y > 0) {
        const float ratio = anchors.shape.x / anchors.shape.y;
        const float width = anchors.aspect == Anchors::Aspect::Contain ? std::min(size.x, size.y * ratio)
                                                                       : std::max(size.x, size.y * ratio);
        size = {width, width / ratio};
    }
    if (anchors.minSize.x > 0 || anchors.minSize.y > 0) {
        float shrink = 1;
        if (anchors.minSize.x > 0 && !anchors.Hung(0)) shrink = std::min(shrink, size.x / anchors.minSize.x);
        if (anchors.minSize.y > 0 && !anchors.Hung(1)) shrink = std::min(shrink, size.y / anchors.minSize.y);
        shrink = std::max(shrink, 1e-3f);
        size = size * (1 / shrink);
        node.SetLocalScale({shrink, shrink, node.localScale().z});
    }
    node.SetLocalPosition(at);
    node.SetSize(size);
    layout.laid = true;
    layout.laidWide = wide;
    layout.anchorPoint = point;
}

void LayOut(Node& node, Vec2 parentSize, Edges parentInsets, bool wide) {
    const Vec3 atBefore = node.localPosition(), scaleBefore = node.localScale();
    const Vec2 sizeBefore = node.size();
    if (NodeLayout* layout = node.layout()) Place(node, *layout, parentSize, parentInsets, wide);
    const Edges insets = Remaining(parentInsets, parentSize, node);
    // A snapshot: a component told of its change below may add or remove nodes.
    std::vector<Node*> children;
    for (size_t i = 0; i < node.childCount(); ++i) children.push_back(node.child(i));
    for (Node* child : children)
        if (!child->pendingDestroy()) LayOut(*child, node.size(), insets, wide);
    if (!(node.localPosition() == atBefore && node.size() == sizeBefore && node.localScale() == scaleBefore))
        node.NotifyLayoutChanged();
}

}  // namespace

void Canvas(Node& root, Vec2 canvas, Edges safe) {
    root.SetSize(canvas);
    std::vector<Node*> children;
    for (size_t i = 0; i < root.childCount(); ++i) children.push_back(root.child(i));
    for (Node* child : children)
        if (!child->pendingDestroy()) LayOut(*child, canvas, safe, IsWide(root));
}

void Subtree(Node& node) {
    const Node* parent = node.parent();
    if (!parent) return;
    LayOut(node, parent->size(), InsetsOf(*parent), IsWide(*RootOf(node)));
}

Edges InsetsOf(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* at = &node; at->parent(); at = at->parent()) chain.push_back(at);
    const Node& root = *RootOf(node);
    Edges insets = SafeAreaOf(root);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) insets = Remaining(insets, (*it)->parent()->size(), **it);
    return insets;
}

}  // namespace engine::LayoutPass
