#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Behaviour;
struct NodeLayout;

// A scene object: a name, a parent, children in drawing order (first drawn first), an active
// flag, a transform relative to the parent's centre (y up) and a size. A node owns its
// children and components; everything else refers to it through Ref<Node>.
class Node : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    Node* FindChild(std::string_view name) const;      // direct child by name
    Node* Find(std::string_view path) const;           // "BG/Gold/GoldBtn" below this node
    std::string PathFrom(const Node* ancestor) const;  // names below ancestor joined by '/'
    Node* CreateChild(std::string name);
    void AdoptChild(std::unique_ptr<Node> child);
    void SetParent(Node* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsDescendantOf(const Node* ancestor) const;

    // Activation
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Transform and size
    Vec3 localPosition() const { return position_; }
    void SetLocalPosition(Vec3 position);
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 scale);
    float localRotation() const { return rotation_; }  // degrees about the view axis
    void SetLocalRotation(float degrees);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float alpha() const { return alpha_; }  // multiplies the alpha of everything below
    void SetAlpha(float alpha);

    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    float WorldAlpha() const;

    // Anchors in the parent's rectangle (engine/Anchors.h), from the prefab; null for a node
    // placed by its position alone. The layout pass (engine/LayoutPass.h) places it by them.
    NodeLayout* layout() const { return layout_.get(); }
    void SetLayout(const NodeLayout& layout);
    // Tells the node's active components that the layout moved, resized or rescaled it.
    void NotifyLayoutChanged();

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive()) return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) return own;
        for (auto& child : children_) {
            if (child->pendingDestroy_ || (!includeInactive && !child->active_)) continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* component);

    // Calls the method registered under this name on the first behaviour that has it.
    bool SendMessage(const std::string& method, const std::string& argument = {});

    // Destruction is immediate for everyone who asks (lookups skip the node, weak references
    // read null, pending calls are dropped); the memory goes at the end of the frame.
    static void Destroy(Node* node);
    bool pendingDestroy() const { return pendingDestroy_; }

    // Walks the active subtree in drawing order.
    void VisitActive(const std::function<void(Node&)>& visit);

private:
    friend class Scene;
    void ActivationChanged(bool nowActive);
    void BeginDestroy();
    void CollectDestroyed(std::vector<std::unique_ptr<Node>>& graveyard);
    static void MarkDirty();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool pendingDestroy_ = false;
    Vec3 position_{};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    Vec2 size_{100, 100};
    float alpha_ = 1;
    std::unique_ptr<NodeLayout> layout_;
};

}  // namespace engine
